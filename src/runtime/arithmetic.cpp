#include "runtime/arithmetic.h"

#include <cfloat>
#include <cmath>

namespace plinar {

std::optional<std::int16_t> RoundedToInteger(double value) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double r = std::nearbyint(value);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::int16_t RoundToInteger(double value, Place place) {
  const auto rounded = RoundedToInteger(value);
  if (!rounded) FatalError(ErrorCode::Overflow, place);
  return *rounded;
}

double Checked(double value, Place place) {
  if (!std::isfinite(value)) FatalError(ErrorCode::Overflow, place);
  return value;
}

double Sum(double a, double b, Place place) { return Checked(a + b, place); }
double Difference(double a, double b, Place place) { return Checked(a - b, place); }
double Product(double a, double b, Place place) { return Checked(a * b, place); }

double Divide(double a, double b, Place place) {
  if (b == 0.0) FatalError(a == 0.0 ? ErrorCode::Overflow : ErrorCode::DivisionByZero, place);
  return Checked(a / b, place);
}

float ToSingle(double value, Place place) {
  Checked(value, place);
  auto single = static_cast<float>(value);
  if (std::isinf(single)) FatalError(ErrorCode::Overflow, place);
  return single;
}

double SquareRoot(double value, Place place) {
  if (value < 0.0) FatalError(ErrorCode::IllegalFunctionCall, place);
  return std::sqrt(value);
}

namespace {

// The power is carried as an unevaluated sum hi + lo (about 106 bits), each
// step an exact product through fma, so the final rounding to double is the
// correct one but for values within 2^-100 of a halfway point.
struct Wide {
  double hi;
  double lo;
};

Wide TimesDouble(Wide w, double v) {
  double p = w.hi * v;
  double err = std::fma(w.hi, v, -p);
  double tail = std::fma(w.lo, v, err);
  double hi = p + tail;
  double lo = tail - (hi - p);
  return {hi, lo};
}

// One more factor v; the rounded power is the high half of the pair.
double NextPower(Wide& w, double v, Place place) {
  w = TimesDouble(w, v);
  if (!std::isfinite(w.hi)) FatalError(ErrorCode::Overflow, place);
  return w.hi;
}

}  // namespace

void PowerSeries(double v, int max_exponent, double* powers, Place place) {
  powers[0] = 1.0;
  Wide w{1.0, 0.0};
  for (int e = 1; e <= max_exponent; ++e) powers[e] = NextPower(w, v, place);
}

double Power(double v, int e, Place place) {
  double result = 1.0;
  Wide w{1.0, 0.0};
  for (int k = 1; k <= e; ++k) result = NextPower(w, v, place);
  return result;
}

double NaturalLog(double value, Place place) {
  if (!(value > 0.0)) FatalError(ErrorCode::IllegalFunctionCall, place);
  return std::log(value);
}

double RealPower(double v, double n, Place place) {
  if (n == 0.0) return 1.0;
  if (v == 0.0) {
    if (n < 0.0) FatalError(ErrorCode::IllegalFunctionCall, place);
    return 0.0;  // -0 too, which pow would keep negative for an odd n
  }
  if (v < 0.0 && std::trunc(n) != n) FatalError(ErrorCode::IllegalFunctionCall, place);
  return Checked(std::pow(v, n), place);
}

}  // namespace plinar
