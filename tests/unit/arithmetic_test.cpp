// The number rules: rounding to 16-bit integers, checked division and range,
// the whole power.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "expect_fatal.h"
#include "run/menu.h"
#include "runtime/arithmetic.h"

namespace plinar {
namespace {

constexpr Place kHere = Place::RunUnforeseen;

// The power at long-double precision. Where long double is the 113-bit
// quadruple (WebAssembly), the C library's powl works at double precision
// only; there the repeated product, some twenty roundings at 113 bits, is
// the finer reference.
long double LongDoublePower(double v, int e) {
  if constexpr (LDBL_MANT_DIG > 64) {
    long double power = 1;
    for (int k = 0; k < e; ++k) power *= v;
    return power;
  }
  return std::pow(static_cast<long double>(v), e);
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{2.5, 2},     {3.5, 4},         {-0.5, 0},      {-1.5, -2},
                                          {1.4, 1},     {-0.4, 0},        {0.5000001, 1}, {32767.4, 32767},
                                          {-32768.5, -32768}, {32766.5, 32766}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundToInteger(value, kHere), expected) << value;
}

TEST(RoundToInteger, BeyondSixteenBitsIsOverflow) {
  EXPECT_FATAL(RoundToInteger(32767.5, kHere), ErrorCode::Overflow, kHere);
  EXPECT_FATAL(RoundToInteger(-32768.6, kHere), ErrorCode::Overflow, kHere);
  EXPECT_FATAL(RoundToInteger(40000, kHere), ErrorCode::Overflow, kHere);
}

TEST(ChoiceToItem, RoundsAndKeepsTo0Through255) {
  EXPECT_EQ(ChoiceToItem(255.4), 255);
  EXPECT_EQ(ChoiceToItem(-0.5), 0);
  EXPECT_EQ(ChoiceToItem(4.5), 4);
  EXPECT_FATAL(ChoiceToItem(255.6), ErrorCode::IllegalFunctionCall, Place::ChoiceToItemRange);
  EXPECT_FATAL(ChoiceToItem(-1), ErrorCode::IllegalFunctionCall, Place::ChoiceToItemRange);
  EXPECT_FATAL(ChoiceToItem(1e10), ErrorCode::Overflow, Place::ChoiceToItemRound);
}

TEST(Divide, ZeroDivisorsAndRangeAreErrors) {
  EXPECT_EQ(Divide(3, 4, kHere), 0.75);
  EXPECT_FATAL(Divide(1, 0, kHere), ErrorCode::DivisionByZero, kHere);
  EXPECT_FATAL(Divide(-1, -0.0, kHere), ErrorCode::DivisionByZero, kHere);
  EXPECT_FATAL(Divide(0, 0, kHere), ErrorCode::Overflow, kHere);
  EXPECT_FATAL(Divide(DBL_MAX, 0.5, kHere), ErrorCode::Overflow, kHere);
  EXPECT_EQ(Divide(DBL_MIN, 1e300, kHere), 0);  // too small: 0, silently
}

TEST(ToSingle, BeyondTheSingleRangeIsOverflow) {
  EXPECT_EQ(ToSingle(0.1, kHere), 0.1f);
  EXPECT_FATAL(ToSingle(1e39, kHere), ErrorCode::Overflow, kHere);
  EXPECT_EQ(ToSingle(1e-50, kHere), 0.0f);
}

TEST(SquareRoot, OfANegativeValueIsAnIllegalFunctionCall) {
  EXPECT_EQ(SquareRoot(2.25, kHere), 1.5);
  EXPECT_FATAL(SquareRoot(-1e-300, kHere), ErrorCode::IllegalFunctionCall, kHere);
}

TEST(Power, ExactValuesForZeroExponentsZeroBasesAndNegativeBases) {
  EXPECT_EQ(Power(0, 0, kHere), 1);
  EXPECT_EQ(Power(-7.5, 0, kHere), 1);
  EXPECT_EQ(Power(0, 3, kHere), 0);
  EXPECT_EQ(Power(-2, 3, kHere), -8);
  EXPECT_EQ(Power(-2, 4, kHere), 16);
  EXPECT_EQ(Power(1.5, 2, kHere), 2.25);
  EXPECT_FATAL(Power(1e200, 2, kHere), ErrorCode::Overflow, kHere);
  EXPECT_FATAL(Power(-10, 309, kHere), ErrorCode::Overflow, kHere);
}

TEST(Power, IsCorrectlyRoundedAndTheSeriesGivesTheSameBits) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> base(-50, 50);
  // Series side by side, in groups of every size up to a few more than the
  // lanes the routine works in at once.
  constexpr int kStride = 21;
  for (int trial = 0; trial < 2000 / kPowerLanes; ++trial) {
    const int count = 1 + trial % (2 * kPowerLanes + 3);
    std::vector<double> values(count);
    for (double& v : values) v = base(random);
    std::vector<double> series(count * kStride);
    PowerSeries(values.data(), count, 20, series.data(), kStride);
    for (int j = 0; j < count; ++j) {
      const double v = values[j];
      for (int e = 0; e <= 20; ++e) {
        const double power = series[j * kStride + e];
        ASSERT_EQ(power, Power(v, e, kHere)) << v << "^" << e;
        // Against the long-double power: within half a unit in the last place.
        const long double exact = LongDoublePower(v, e);
        const double ulp = std::nextafter(std::fabs(power), INFINITY) - std::fabs(power);
        ASSERT_LE(std::fabs(static_cast<long double>(power) - exact), 0.5L * ulp + std::fabs(exact) * 1e-18L)
            << v << "^" << e;
      }
    }
  }
}

TEST(Power, TheSeriesGivesTheBitsOfPowerWhereAStepsErrorFallsBelowTheNormalRange) {
  // Near 2^-510 the error of the square is a subnormal number, rounded to a
  // multiple of 2^-1074: the steps can then differ from the one rounded
  // product, and the series must still agree with Power.
  const double values[] = {0x1.020202020ffffp-509, 0x1.b00000000002fp-511, -0x1.020202020ffffp-509};
  double series[3 * 5];
  PowerSeries(values, 3, 4, series, 5);
  for (int j = 0; j < 3; ++j) {
    for (int e = 0; e <= 4; ++e) EXPECT_EQ(series[j * 5 + e], Power(values[j], e, kHere)) << values[j] << "^" << e;
  }
}

TEST(Power, TheSeriesCarriesAnOverflowThroughToItsLastPower) {
  // The series check nothing; their caller tests each power.
  const double values[] = {2.0, 1e200, -1e160};
  double series[3 * 3];
  PowerSeries(values, 3, 2, series, 3);
  EXPECT_EQ(series[2], 4.0);
  EXPECT_FALSE(std::isfinite(series[3 + 2]));
  EXPECT_FALSE(std::isfinite(series[6 + 2]));
  EXPECT_EQ(series[6 + 1], -1e160);
}

TEST(Power, TheSquareIsTheExactSquareRounded) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> base(-1e6, 1e6);
  for (int trial = 0; trial < 10000; ++trial) {
    const double v = base(random);
    ASSERT_EQ(Power(v, 2, kHere), v * v) << v;
  }
}

}  // namespace
}  // namespace plinar
