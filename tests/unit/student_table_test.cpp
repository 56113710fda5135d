// The built-in Student t table and the t value for N - 1 degrees of freedom.
#include "regression/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expect_fatal.h"
#include "runtime/fatal_error.h"

namespace plinar {
namespace {

StudentTable Loaded() {
  StudentTable table;
  table.T.fill(99);
  LoadStudentTable(table);
  return table;
}

// A table whose every position shows: T(i) = 100 + i.
StudentTable Numbered() {
  StudentTable table;
  for (int i = 0; i <= 35; ++i) table.T[i] = static_cast<float>(100 + i);
  return table;
}

TEST(LoadStudentTable, HoldsTheNearestSinglesOfTheListedValues) {
  const float expected[36] = {0,      12.71f, 4.303f, 3.182f, 2.776f, 2.571f, 2.447f, 2.365f, 2.306f,
                              2.262f, 2.228f, 2.201f, 2.179f, 2.16f,  2.145f, 2.131f, 2.12f,  2.11f,
                              2.101f, 2.093f, 2.086f, 2.08f,  2.074f, 2.069f, 2.064f, 2.06f,  2.056f,
                              2.052f, 2.048f, 2.045f, 2.042f, 2.021f, 2.009f, 2.0f,   1.99f,  1.984f};
  const StudentTable table = Loaded();
  for (int i = 0; i <= 35; ++i) EXPECT_EQ(table.T[i], expected[i]) << "T(" << i << ")";
}

TEST(LookUpStudentT, UpTo31PairsReadsPositionNMinus1) {
  const StudentTable table = Numbered();
  for (int N = 1; N <= 31; ++N) EXPECT_EQ(LookUpStudentT(table, static_cast<std::int16_t>(N)), 99.0f + static_cast<float>(N)) << N;
}

TEST(LookUpStudentT, DecadeRowsAreReadAsTheyStand) {
  const StudentTable table = Numbered();
  const std::pair<int, float> cases[] = {{41, 131}, {51, 132}, {61, 133}, {81, 134}, {101, 135}};
  for (auto [N, expected] : cases) EXPECT_EQ(LookUpStudentT(table, static_cast<std::int16_t>(N)), expected) << N;
}

// Within one unit in the last place of single precision.
void ExpectWithinLastBit(float actual, float expected, int N) {
  EXPECT_GE(actual, std::nextafter(expected, -std::numeric_limits<float>::infinity())) << "N = " << N;
  EXPECT_LE(actual, std::nextafter(expected, std::numeric_limits<float>::infinity())) << "N = " << N;
}

TEST(LookUpStudentT, InterpolatesBetweenRowsAndFollowsTheLinesBeyond) {
  const std::pair<int, float> cases[] = {
      {19, 2.101f}, {31, 2.042f},  {32, 2.0399f}, {41, 2.021f},    {45, 2.0162f},
      {51, 2.009f}, {60, 2.0009f}, {61, 2.0f},    {62, 1.9995f},   {80, 1.9905f},
      {81, 1.99f},  {90, 1.9873f}, {101, 1.984f}, {102, 1.98388f}, {200, 1.97212f},
  };
  const StudentTable table = Loaded();
  for (auto [N, expected] : cases)
    ExpectWithinLastBit(LookUpStudentT(table, static_cast<std::int16_t>(N)), expected, N);
}

TEST(LookUpStudentT, EveryOperationIsRoundedToSingle) {
  // Worked out apart from the program, one single-precision operation at a
  // time. N = 75, 98 and 32767 come out one bit lower when the line is
  // evaluated in double and rounded once.
  const std::pair<int, float> cases[] = {
      {32, 0x1.051b72p+1f}, {45, 0x1.0212d8p+1f}, {59, 0x1.003afcp+1f},    {75, 0x1.fe354p+0f},
      {98, 0x1.fc2268p+0f}, {102, 0x1.fbdf9p+0f}, {32767, -0x1.ef987p+0f},
  };
  const StudentTable table = Loaded();
  for (auto [N, expected] : cases) EXPECT_EQ(LookUpStudentT(table, static_cast<std::int16_t>(N)), expected) << N;
}

TEST(LookUpStudentT, NoPairsNamesNoPosition) {
  const StudentTable table = Loaded();
  for (const std::int16_t N : {std::int16_t{0}, std::int16_t{-5}}) {
    SCOPED_TRACE(N);
    EXPECT_FATAL(LookUpStudentT(table, N), ErrorCode::IllegalFunctionCall, Place::StudentT);
  }
}

}  // namespace
}  // namespace plinar
