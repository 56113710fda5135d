// The report that ends the run after a fatal error or a break.
#pragma once

#include "console/console.h"
#include "runtime/fatal_error.h"

namespace plinar {

// "<message> in module PLINAR   at address SSSS:OOOO", then, at the user's
// own keyboard and screen, "Hit any key to return to system" and one key.
void WriteFatalReport(Console& console, ErrorCode code, Place place);

// "*Break*" in place of the report line.
void WriteBreakReport(Console& console);

// "SSSS:OOOO" for a place in the code.
std::string AddressText(Place place);

}  // namespace plinar
