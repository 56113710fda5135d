/*
 * Runs the operation and passes only if it throws FatalErrorSignal with the expected code and
 * place. Both are compared as one line of text, so a mismatch can be read.
 */
#include "expect_fatal.h"

#include <gtest/gtest.h>

#include <string>

#include "console/fatal_report.h"

namespace plinar::testing {
namespace {

// As the report would show it.
std::string Shown(ErrorCode code, Place place) {
  return std::string(ErrorMessage(code)) + " at " + AddressText(place);
}

}  // namespace

void ExpectFatal(const char* file, int line, const std::function<void()>& operation, ErrorCode code, Place place) {
  // Adds the calling test's file and line to failures reported below.
  const ::testing::ScopedTrace trace(file, line, "EXPECT_FATAL");
  try {
    operation();
  } catch (const FatalErrorSignal& signal) {
    EXPECT_EQ(Shown(signal.code, signal.place), Shown(code, place));
    return;
  }
  ADD_FAILURE() << "no fatal error; expected " << Shown(code, place);
}

}  // namespace plinar::testing
