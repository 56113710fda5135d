// The one way a test expects a fatal error: the statement must end the run
// with this error, raised at this place. A failure names the test's line.
#pragma once
#include <functional>

#include "runtime/fatal_error.h"

#define EXPECT_FATAL(statement, code, place) \
  ::plinar::testing::ExpectFatal(__FILE__, __LINE__, [&] { statement; }, code, place)

namespace plinar::testing {

void ExpectFatal(const char* file, int line, const std::function<void()>& operation, ErrorCode code, Place place);

}  // namespace plinar::testing
