// A whole session from one input of bytes, as the session fuzz target and its
// seed corpus's checks play it. The input is the keys typed; an input that
// begins with the byte 0xFF first sets the run up with its next three bytes:
//   1. bit 0: the run is at the user's own keyboard and screen (the failure
//      report then waits for "Hit any key"); bits 1-4: the operation of the
//      files or the printer that fails (0 none, 1 reading, 2 creating,
//      3 writing, 4 finishing, 5 renaming, 6 opening the printer, 7 printing,
//      8 ending a listing);
//   2. the error it fails with, from a table of the host's errors;
//   3. the bytes a write or a print takes before it fails.
// The keys follow. A key 0xFF at the start of a run is lost so; no other input
// changes meaning.
#pragma once
#include <memory>
#include <string_view>

#include "scripted_run.h"

namespace plinar::testing {

std::unique_ptr<ScriptedRun> SessionRun(std::string_view input, bool record_waits);

}  // namespace plinar::testing
