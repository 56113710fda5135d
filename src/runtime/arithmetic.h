// The number rules every routine follows: arithmetic faults are errors that
// end the run, never infinities or not-a-numbers on the screen.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/fatal_error.h"

namespace plinar {

// The checked operations and the rounding are inline: the fit runs them a
// few thousand times, and a call each would cost more than the operation and
// its check.

// Nearest integer, a half going to the even neighbour; nothing when that lies
// outside -32768..32767 (a typed line is then refused, not the run ended).
inline std::optional<std::int16_t> RoundedToInteger(double value) {
  // -32768.5 rounds to the even -32768, 32767.5 to 32768.
  if (!(value >= -32768.5 && value < 32767.5)) return std::nullopt;
  // Below 2^51 in magnitude, value + 1.5 * 2^52 has no fraction bits left:
  // the sum is rounded to the nearest integer, a half to the even one (the
  // shift is even), and taking the shift away again is exact.
  constexpr double kShift = 6755399441055744.0;
  return static_cast<std::int16_t>((value + kShift) - kShift);
}

// The same; "Overflow" outside the range.
inline std::int16_t RoundToInteger(double value, Place place) {
  const auto rounded = RoundedToInteger(value);
  if (!rounded) FatalError(ErrorCode::Overflow, place);
  return *rounded;
}

// The value itself, or "Overflow" when it lies beyond the double range.
inline double Checked(double value, Place place) {
  if (!std::isfinite(value)) FatalError(ErrorCode::Overflow, place);
  return value;
}

// a + b, a - b and a * b: "Overflow" when the result lies beyond the double
// range. A result too small for double precision is 0, silently.
inline double Sum(double a, double b, Place place) { return Checked(a + b, place); }
inline double Difference(double a, double b, Place place) { return Checked(a - b, place); }
inline double Product(double a, double b, Place place) { return Checked(a * b, place); }

// a / b: "Division by zero" for a non-zero a over 0, "Overflow" for 0 / 0 and
// for a quotient beyond the double range.
inline double Divide(double a, double b, Place place) {
  if (b == 0.0) FatalError(a == 0.0 ? ErrorCode::Overflow : ErrorCode::DivisionByZero, place);
  return Checked(a / b, place);
}

// The nearest single-precision number, or "Overflow" beyond its range.
float ToSingle(double value, Place place);

// Square root; "Illegal function call" for a negative value.
double SquareRoot(double value, Place place);

// v raised to a whole exponent e >= 0, correctly rounded: v^0 = 1 (also for
// v = 0), 0^e = 0 for e > 0, the signed power for a negative v; "Overflow"
// beyond the double range. Every machine gives the same bits.
double Power(double v, int e, Place place);

// The fitted polynomial at x: the sum of C(j) * x^(j-1) for j = 1 .. degree + 1,
// from 0 and in that order. A power beyond the double range fails at
// power_place, a product or a sum at term_place.
double PolynomialAt(std::span<const double> C, int degree, double x, Place power_place, Place term_place);

// The powers of `count` values side by side: powers[j * stride + e] =
// Power(v[j], e) for e = 0..max_exponent, bit for bit, at the cost of one
// multiplication step per exponent. The series do not wait for one another,
// so the processor overlaps their steps; a few (kPowerLanes) at a time keep
// it busiest. Nothing is checked: a power beyond the double range comes out
// infinite or not-a-number, for the caller to check in the order of its own
// operations.
constexpr int kPowerLanes = 8;
void PowerSeries(const double* v, int count, int max_exponent, double* powers, int stride);

// The transforms of a column: logarithms and powers to any exponent. Both
// are the program's own (logarithm_power.cpp): correctly rounded but for
// results within about 2^-96 of a halfway point, the same bits on every
// machine and host.

// Natural logarithm; "Illegal function call" for a value 0 or below.
double NaturalLog(double value, Place place);

// v raised to an exponent n that need not be whole: v^0 = 1 for every v (0
// included), 0^n = 0 for n > 0, the signed power for a negative v and a whole
// n. "Illegal function call" for a negative v with n not whole and for 0 with
// n < 0; "Overflow" beyond the double range; a result too small is rounded
// to the nearest subnormal value, or 0, silently.
double RealPower(double v, double n, Place place);

}  // namespace plinar
