// The built-in Student t table and the t value for N - 1 degrees of freedom.
#include "regression/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The upper 2.5 % point of Student's t for df degrees of freedom, found
// apart from the table: the density integrated from 0 by Simpson's rule,
// and the point where that integral reaches 0.475 by bisection. Far more
// precise than the table's four digits.
double StudentQuantile(int df) {
  const double v = df;
  const double scale = std::exp(std::lgamma((v + 1) / 2) - std::lgamma(v / 2)) / std::sqrt(v * std::acos(-1.0));
  const auto density = [&](double t) { return scale * std::pow(1 + t * t / v, -(v + 1) / 2); };
  const auto mass = [&](double t) {  // of 0..t
    constexpr int kSteps = 4000;
    const double h = t / kSteps;
    double sum = density(0) + density(t);
    for (int k = 1; k < kSteps; ++k) sum += (k % 2 == 1 ? 4 : 2) * density(k * h);
    return sum * h / 3;
  };
  double low = 0;
  double high = 20;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    (mass(middle) < 0.475 ? low : high) = middle;
  }
  return (low + high) / 2;
}

// Each value is the point for its degrees of freedom to four significant
// digits, as the nearest single of that decimal.
TEST(LoadStudentTable, HoldsTheUpper2Point5PercentPointsToFourDigits) {
  const StudentTable table = Loaded();
  EXPECT_EQ(table.T[0], 0);
  constexpr int kBeyond30[] = {40, 50, 60, 80, 100};
  for (int i = 1; i <= 35; ++i) {
    const int df = i <= 30 ? i : kBeyond30[i - 31];
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.4g", StudentQuantile(df));
    EXPECT_EQ(table.T[i], std::strtof(digits, nullptr)) << "T(" << i << "), " << df << " degrees of freedom: " << digits;
  }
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
