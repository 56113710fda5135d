// The 16 digits of the number text are rounded from the exact value without
// printing it out: held against the whole exact expansion for the values
// where a shortcut would go wrong.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "exact_digits.h"
#include "runtime/number_text.h"
#include "case_name.h"

namespace plinar {
namespace {

std::string Shown(const SixteenDigits& d) {
  return std::string(d.digits.data(), d.digits.size()) + " e" + std::to_string(d.exponent);
}

// The digits of |value|, and the text of each kind, as the exact expansion
// gives them.
void ExpectExactDigits(double value) {
  const double magnitude = std::fabs(value);
  const SixteenDigits exact = reference::ExactRoundedDigits(magnitude);
  ASSERT_EQ(Shown(RoundedDigits(magnitude)), Shown(exact)) << std::hexfloat << value;
  for (NumberKind kind : {NumberKind::Integer, NumberKind::Single, NumberKind::Double}) {
    ASSERT_EQ(NumberText(value, kind), NumberText(value < 0, exact, kind)) << std::hexfloat << value;
  }
}

struct HardCase {
  const char* what;
  double value;
  const char* text;  // as a double
};

void PrintTo(const HardCase& c, std::ostream* os) { *os << c.what; }

class HardValue : public testing::TestWithParam<HardCase> {};

TEST_P(HardValue, HasTheDigitsOfTheExactExpansion) {
  ExpectExactDigits(GetParam().value);
  EXPECT_EQ(NumberText(GetParam().value, NumberKind::Double), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, HardValue, testing::Values(
    // Exactly 17 digits ending in 5, the 16th even: half up goes up where
    // half-even would stay.
    HardCase{"tie, x.25", 123456789012345.25, " 123456789012345.3"},
    HardCase{"tie, x.5", 1000000000000000.5, " 1000000000000001"},
    HardCase{"negative tie", -4503599627370494.5, "-4503599627370495"},
    HardCase{"2^-24, a tie of 17 digits", std::ldexp(1.0, -24), " 5.960464477539063D-08"},
    HardCase{"2^-23, a tie of 17 digits", std::ldexp(1.0, -23), " 1.192092895507813D-07"},
    // The 16th digit odd: both roundings go up.
    HardCase{"tie, 16th digit odd", 1234567890123457.5, " 1234567890123458"},
    // 18 digits ending in 25: no tie, the 17th digit is a 2.
    HardCase{"2^-25, 18 digits", std::ldexp(1.0, -25), " 2.980232238769531D-08"},
    // Just above and below a tie.
    HardCase{"above a tie", std::nextafter(123456789012345.25, 1e300), " 123456789012345.3"},
    HardCase{"below a tie", std::nextafter(123456789012345.25, 0.0), " 123456789012345.2"},
    // Sixteen nines and a 17th digit of 5 or more carry into a new first digit.
    HardCase{"999999999999999.95", 999999999999999.95, " 1000000000000000"},
    HardCase{"1e-305 is 9.99999999999999996e-306", 1e-305, " 1D-305"},
    HardCase{"1e-299 is 9.99999999999999992e-300", 1e-299, " 1D-299"},
    HardCase{"largest double", DBL_MAX, " 1.797693134862316D+308"},
    HardCase{"smallest normal", DBL_MIN, " 2.225073858507201D-308"},
    HardCase{"largest subnormal", std::nextafter(DBL_MIN, 0.0), " 2.225073858507201D-308"},
    HardCase{"a subnormal, ...8219|9 up", std::ldexp(0x1.23456789abcdep0, -1050), " 9.43109263265822D-317"},
    HardCase{"smallest subnormal", std::ldexp(1.0, -1074), " 4.940656458412465D-324"},
    HardCase{"2^53 + 2", 9007199254740994.0, " 9007199254740994"},
    HardCase{"2^63", std::ldexp(1.0, 63), " 9.223372036854776D+18"}),
                         test_names::NameFrom<&HardCase::what>());

TEST(RoundedDigits, EveryPowerOfTwoAndOfTenHasTheExactDigits) {
  for (int e = -1074; e <= 1023; ++e) ExpectExactDigits(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    const double power = std::strtod(text.c_str(), nullptr);
    ExpectExactDigits(power);
    ExpectExactDigits(std::nextafter(power, 0.0));
    ExpectExactDigits(std::nextafter(power, INFINITY));
  }
}

// Ties are a handful of values among all doubles: m x 2^-k with m odd and
// m x 5^k of exactly 17 digits. They are made here on purpose.
TEST(RoundedDigits, EveryKindOfTieHasTheExactDigits) {
  std::mt19937_64 random(16);
  int ties = 0;
  for (int k = 1; k <= 24; ++k) {
    std::uint64_t five_to_k = 1;
    for (int i = 0; i < k; ++i) five_to_k *= 5;
    const std::uint64_t low = (10'000'000'000'000'000 + five_to_k - 1) / five_to_k;
    const std::uint64_t high = std::min<std::uint64_t>(99'999'999'999'999'999 / five_to_k, (1ULL << 53) - 1);
    if (low > high) continue;
    for (int trial = 0; trial < 200; ++trial) {
      const std::uint64_t m = (low + random() % (high - low + 1)) | 1;
      if (m > high) continue;
      for (int shift : {0, 60, -60, -1000}) {
        const double value = std::ldexp(static_cast<double>(m), shift - k);
        // A shift keeps the digits only where the value stays a tie; the rest
        // are simply more values to hold against the exact digits.
        ExpectExactDigits(value);
      }
      ++ties;
    }
  }
  EXPECT_GT(ties, 3000);
}

TEST(RoundedDigits, RandomBitPatternsHaveTheExactDigits) {
  std::mt19937_64 random(1074);
  for (int trial = 0; trial < 20000; ++trial) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value) || value == 0) continue;
    ExpectExactDigits(value);
  }
}

}  // namespace
}  // namespace plinar
