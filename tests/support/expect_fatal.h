// The one way a test expects a fatal error: the operation must end the run
// with this error, raised at this place.
#pragma once
#include <functional>
#include <source_location>

#include "runtime/fatal_error.h"

namespace plinar::testing {

// A failure names the caller's line.
void ExpectFatal(const std::function<void()>& operation, ErrorCode code, Place place,
                 std::source_location where = std::source_location::current());

}  // namespace plinar::testing
