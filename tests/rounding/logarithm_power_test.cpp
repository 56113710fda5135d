// The program's own logarithm and power against MPFR's correctly rounded
// ones, on random and edge arguments: subnormal values, values near 1,
// exponents that bring the power near the ends of the double range,
// negative bases with whole exponents, 0. Each test states how many results
// were misrounded; every one must be the correctly rounded double, and the
// fatal errors must be those of the rules.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "runtime/arithmetic.h"

namespace plinar {
namespace {

constexpr Place kHere = Place::RunUnforeseen;

// 160 bits leave a halfway point unseen only within 2^-160 of it.
class Reference {
 public:
  Reference() {
    mpfr_inits2(160, v_, n_, result_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Reference() { mpfr_clears(v_, n_, result_, static_cast<mpfr_ptr>(nullptr)); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  double Log(double v) {
    mpfr_set_d(v_, v, MPFR_RNDN);
    mpfr_log(result_, v_, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }
  // Infinite beyond the double range, 0 below it.
  double Power(double v, double n) {
    mpfr_set_d(v_, v, MPFR_RNDN);
    mpfr_set_d(n_, n, MPFR_RNDN);
    mpfr_pow(result_, v_, n_, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }

 private:
  mpfr_t v_, n_, result_;
};

// The routine's result, or the error it ends the run with.
struct Outcome {
  double value = 0;
  std::optional<ErrorCode> error;
};

Outcome OutcomeOf(const std::function<double()>& routine) {
  try {
    return {routine(), std::nullopt};
  } catch (const FatalErrorSignal& signal) {
    return {0, signal.code};
  }
}

// Counts the results that differ from the reference, bit for bit, and
// reports the first few.
class Tally {
 public:
  explicit Tally(std::string what) : what_(std::move(what)) {}
  ~Tally() {
    std::cout << what_ << ": " << checked_ << " results, " << misrounded_ << " misrounded\n";
    EXPECT_EQ(misrounded_, 0) << what_;
  }
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

  void Check(const std::string& argument, const Outcome& got, const Outcome& expected) {
    ++checked_;
    const bool same = got.error == expected.error &&
                      (got.error || std::bit_cast<std::uint64_t>(got.value) == std::bit_cast<std::uint64_t>(expected.value));
    if (same) return;
    if (++misrounded_ <= 10) {
      ADD_FAILURE() << what_ << " of " << argument << ": got " << Text(got) << ", correctly rounded " << Text(expected);
    }
  }
  std::int64_t checked() const { return checked_; }

 private:
  static std::string Text(const Outcome& o) {
    if (o.error) return "error " + std::to_string(static_cast<int>(*o.error));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", o.value, o.value);
    return buffer;
  }
  std::string what_;
  std::int64_t checked_ = 0;
  std::int64_t misrounded_ = 0;
};

std::string Hex(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

// Doubles of every binary exponent from the subnormals to the largest.
double AnyPositive(std::mt19937_64& random) {
  for (;;) {
    const double v = std::bit_cast<double>(random() >> 1);
    if (std::isfinite(v) && v > 0) return v;
  }
}

// Near 1: 1 + d with d of any size from 2^-60 to 1/2, either sign.
double NearOne(std::mt19937_64& random) {
  const int e = -1 - static_cast<int>(random() % 60);
  const double d = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(random), e);
  return random() % 2 ? 1 + d : 1 - d;
}

TEST(NaturalLogAgainstMpfr, IsCorrectlyRounded) {
  Reference reference;
  Tally tally("ln");
  std::mt19937_64 random(2101);
  const auto check = [&](double v) {
    tally.Check(Hex(v), OutcomeOf([&] { return NaturalLog(v, kHere); }), {reference.Log(v), std::nullopt});
  };
  for (int i = 0; i < 150000; ++i) check(AnyPositive(random));
  for (int i = 0; i < 100000; ++i) check(NearOne(random));
  // Subnormals, and the ends of the range.
  for (int i = 0; i < 30000; ++i) check(std::bit_cast<double>(random() % (std::uint64_t{1} << 52) + 1));
  for (double v : {DBL_TRUE_MIN, DBL_MIN, DBL_MAX, 1.0, 2.0, 10.0, 0.1, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0)})
    check(v);
  // Whole numbers and powers of 2 and of 10.
  for (int i = 1; i <= 20000; ++i) check(i);
  for (int e = -1074; e <= 1023; ++e) check(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) check(std::pow(10.0, e));
  EXPECT_GE(tally.checked(), 300000);
}

// The power as the rules make it from the correctly rounded |v|^n: the sign
// of a negative base to an odd exponent, error 5 where there is no real
// value, 6 beyond the double range.
Outcome ExpectedPower(Reference& reference, double v, float n) {
  if (n == 0) return {1, std::nullopt};
  if (v == 0) return n < 0 ? Outcome{0, ErrorCode::IllegalFunctionCall} : Outcome{0, std::nullopt};
  const bool whole = std::trunc(n) == n;
  if (v < 0 && !whole) return {0, ErrorCode::IllegalFunctionCall};
  const double magnitude = reference.Power(std::fabs(v), n);
  if (std::isinf(magnitude)) return {0, ErrorCode::Overflow};
  const bool odd = whole && std::fabs(n) < 0x1p24f && std::fmod(n, 2.0f) != 0;
  return {v < 0 && odd ? -magnitude : magnitude, std::nullopt};
}

class PowerCheck {
 public:
  explicit PowerCheck(const char* what) : tally_(what) {}
  void operator()(double v, float n) {
    tally_.Check(Hex(v) + " ^ " + Hex(n), OutcomeOf([&] { return RealPower(v, n, kHere); }), ExpectedPower(reference_, v, n));
  }
  std::int64_t checked() const { return tally_.checked(); }

 private:
  Reference reference_;
  Tally tally_;
};

float AnyExponent(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return std::uniform_real_distribution<float>(-10, 10)(random);
    case 1: return std::uniform_real_distribution<float>(-1, 1)(random);
    case 2: return std::ldexp(std::uniform_real_distribution<float>(-1, 1)(random), -static_cast<int>(random() % 40));
    default: return std::uniform_real_distribution<float>(-300, 300)(random);
  }
}

TEST(RealPowerAgainstMpfr, IsCorrectlyRoundedForExponentsThatAreNotWhole) {
  PowerCheck check("v^n, n not whole");
  std::mt19937_64 random(2102);
  for (int i = 0; i < 200000; ++i) check(AnyPositive(random), AnyExponent(random));
  for (int i = 0; i < 100000; ++i) check(NearOne(random), AnyExponent(random));
  // Near 1 with an exponent large enough to bring the power anywhere.
  for (int i = 0; i < 50000; ++i) {
    const double v = NearOne(random);
    const double ln = std::log(v);
    if (ln == 0) continue;
    check(v, static_cast<float>(std::uniform_real_distribution<double>(-740, 705)(random) / ln));
  }
  EXPECT_GE(check.checked(), 300000);
}

TEST(RealPowerAgainstMpfr, IsCorrectlyRoundedForWholeExponentsAndNegativeBases) {
  PowerCheck check("v^n, n whole");
  std::mt19937_64 random(2103);
  for (int i = 0; i < 100000; ++i) {
    const double v = (random() % 2 ? -1 : 1) * AnyPositive(random);
    check(v, static_cast<float>(static_cast<int>(random() % 129) - 64));
  }
  for (int i = 0; i < 100000; ++i) {
    const double v = (random() % 2 ? -1 : 1) * std::uniform_real_distribution<double>(0, 100)(random);
    check(v, static_cast<float>(static_cast<int>(random() % 21) - 10));
  }
  // Whole exponents beyond the steps of the whole power, near 1 so that the
  // power stays in range.
  for (int i = 0; i < 50000; ++i) {
    const double v = (random() % 2 ? -1 : 1) * NearOne(random);
    check(v, static_cast<float>(std::round(std::ldexp(1.0, 6 + static_cast<int>(random() % 30)) *
                                           std::uniform_real_distribution<double>(-1, 1)(random))));
  }
  // The zero base, the zero exponent.
  for (double v : {0.0, -0.0, 3.0, -3.0, DBL_TRUE_MIN})
    for (float n : {0.0f, 1.0f, 2.0f, -1.0f, 0.5f, -0.5f, 1e30f, -1e30f}) check(v, n);
  EXPECT_GE(check.checked(), 250000);
}

TEST(RealPowerAgainstMpfr, IsCorrectlyRoundedNearTheEndsOfTheDoubleRange) {
  PowerCheck check("v^n near overflow and underflow");
  std::mt19937_64 random(2104);
  // n ln v near ln DBL_MAX, ln DBL_MIN and ln DBL_TRUE_MIN: the results near
  // overflow, the subnormals and the rounding to 0.
  const double ends[] = {std::log(DBL_MAX), std::log(DBL_MIN), std::log(DBL_TRUE_MIN), std::log(DBL_TRUE_MIN) - 0.7};
  for (int i = 0; i < 200000; ++i) {
    const double end = ends[random() % 4];
    const double v = random() % 3 ? AnyPositive(random) : NearOne(random);
    const double ln = std::log(v);
    if (ln == 0) continue;
    const double n = end / ln * (1 + std::uniform_real_distribution<double>(-1e-3, 1e-3)(random));
    check(random() % 4 ? v : -v, static_cast<float>(random() % 2 ? n : std::round(n)));
  }
  EXPECT_GE(check.checked(), 190000);
}

}  // namespace
}  // namespace plinar
