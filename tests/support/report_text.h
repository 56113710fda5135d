// The line of the fatal error report, as a row of the screen shows it.
#pragma once
#include <string>

#include "console/fatal_report.h"
#include "runtime/fatal_error.h"

namespace plinar::testing {

inline std::string ReportLine(ErrorCode code, Place place) {
  return std::string(ErrorMessage(code)) + " in module PLINAR   at address " + AddressText(place);
}

}  // namespace plinar::testing
