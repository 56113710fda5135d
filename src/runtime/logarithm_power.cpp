// The natural logarithm and the power to any exponent, the program's own:
// each is carried as a wide number (runtime/wide.h) and rounded to double
// once, at the end. The result is the correctly rounded one but for values
// within a small distance of a halfway point: 2^-104 of the value for the
// logarithm, 2^-100 for a whole exponent up to 64, and for other exponents
// 2^-104 times |n ln m| (m the mantissa of v, below), at most 2^-96 (found
// at most 2^-98 against MPFR in a million powers near the range's ends).
// The steps are IEEE operations alone, so every machine and host gives the
// same bits.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/arithmetic.h"
#include "runtime/wide.h"

namespace plinar {
namespace {

// ln 2 in three parts: the first of 42 bits, so that its product with a
// whole number below 2^11 is exact, then the next 53 bits and the 53 after.
constexpr double kLn2First = 0x1.62e42fefa3800p-1;
constexpr double kLn2Second = 0x1.ef35793c76730p-45;
constexpr double kLn2Third = 0x1.f97b57a079a19p-103;
// ln 2 as a wide number.
constexpr Wide kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;

// The bits of a double (memcpy: the browser build's C++ library has no
// std::bit_cast).
std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// 2^e for -1022 <= e <= 1023, made from its bits.
double TwoTo(int e) {
  const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// x * 2^e in two exact steps, for a result in the normal range (or beyond
// it, which gives an infinity) and |e| <= 2046.
double TimesTwoTo(double x, int e) {
  const int half = e / 2;
  return x * TwoTo(half) * TwoTo(e - half);
}

// The binary exponent of a normal x: 2^e <= |x| < 2^(e+1).
int BinaryExponent(double x) { return static_cast<int>((BitsOf(x) >> 52) & 0x7ff) - 1023; }

// A positive finite v as m * 2^k with m in [sqrt(1/2), sqrt(2)).
struct Binary {
  double m;
  int k;
};

Binary Split(double v) {
  int k = 0;
  if (v < 0x1p-1022) {  // subnormal: made normal first
    v *= 0x1p54;
    k = -54;
  }
  const int e = BinaryExponent(v);
  double m = TimesTwoTo(v, -e);
  k += e;
  if (m > 0x1.6a09e667f3bcdp+0) {  // sqrt(2) rounded down
    m *= 0.5;
    k += 1;
  }
  return {m, k};
}

// w * 2^e rounded once to double, the rounding taken where the result falls:
// at 53 bits in the normal range, at the multiple of 2^-1074 below it (a
// half to the even neighbour). Beyond the range the result is infinite; too
// small, it is 0. w is positive, with w.hi = round(w.hi + w.lo).
double Rounded(Wide w, int e) {
  const int shift = BinaryExponent(w.hi);  // w * 2^-shift lies in [1, 2)
  w = {TimesTwoTo(w.hi, -shift), TimesTwoTo(w.lo, -shift)};
  e += shift;
  if (e > 1023) return INFINITY;
  if (e >= -1022) return TimesTwoTo(w.hi, e);
  if (e < -1076) return 0.0;  // below 2^-1075, the half of the least subnormal
  // In units of 2^-1074 the result is a whole number below 2^52 to round to.
  const double a = TimesTwoTo(w.hi, e + 1074);
  const double b = TimesTwoTo(w.lo, e + 1074);
  double q = (a + 0x1p52) - 0x1p52;  // a to the nearest whole number, a half to the even one
  const double d = a - q;            // exact
  // Only a half can be decided otherwise by the low part.
  if (d == 0.5 && b > 0.0) q += 1.0;
  if (d == -0.5 && b < 0.0) q -= 1.0;
  return q * 0x1p-1074;
}

// 1/(2j+3) for j = 0..10 as wide numbers.
constexpr Wide kInverseOdd[] = {
    {0x1.5555555555555p-2, 0x1.5555555555555p-56},  {0x1.999999999999ap-3, -0x1.999999999999ap-57},
    {0x1.2492492492492p-3, 0x1.2492492492492p-57},  {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
    {0x1.745d1745d1746p-4, -0x1.745d1745d1746p-59}, {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58},
    {0x1.1111111111111p-4, 0x1.1111111111111p-60},  {0x1.e1e1e1e1e1e1ep-5, 0x1.e1e1e1e1e1e1ep-61},
    {0x1.af286bca1af28p-5, 0x1.af286bca1af28p-59},  {0x1.8618618618618p-5, 0x1.8618618618618p-59},
    {0x1.642c8590b2164p-5, 0x1.642c8590b2164p-60},
};

// ln m - (m - 1) for m in [sqrt(1/2), sqrt(2)), given r = m - 1 (exact).
// With s = r / (m + 1), ln m = 2 atanh s = 2s + 2s^3 (1/3 + s^2/5 + s^4/7
// + ...), and 2s - r = -r s. Kept apart from r, the part is small beside r
// and its error smaller still: a power's exponent multiplies both.
Wide LogRest(double m, double r) {
  const Wide s = WideQuotient({r, 0.0}, TwoSum(m, 1.0));
  const Wide t = WideProduct(s, s);  // at most 0.0295
  // The terms from t^11 on are below 2^-56 of the first: doubles carry them.
  double tail = 0.0;
  for (int j = 21; j >= 11; --j) tail = tail * t.hi + 1.0 / (2 * j + 3);
  Wide series = {tail, 0.0};
  for (int j = 10; j >= 0; --j) series = WideSum(WideProduct(series, t), kInverseOdd[j]);
  const Wide odd = WideProduct(WideProduct(WideProduct(t, s), series), 2.0);
  return WideSum(WideProduct(s, -r), odd);
}

// ln v for a positive finite v: k ln 2 + (m - 1) + LogRest.
Wide WideLog(double v) {
  const auto [m, k] = Split(v);
  const double r = m - 1.0;
  const double kd = k;
  const Wide k_ln2 = WideSum({kd * kLn2First, 0.0}, WideSum(TwoProduct(kd, kLn2Second), {kd * kLn2Third, 0.0}));
  return WideSum(WideSum(k_ln2, {r, 0.0}), LogRest(m, r));
}

// 1/j! for j = 2..10 as wide numbers.
constexpr Wide kInverseFactorial[] = {
    {0x1.0000000000000p-1, 0.0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
};

// e^(a + b) * 2^e rounded once, for |a + b| <= 1400 (so |j| < 2^11), a the
// larger part: a + b = j ln 2 + r with |r| <= ln 2 / 2, e^(r/256) - 1 by its
// Taylor series to the tenth power (the rest below 2^-116), squared eight
// times as e^2x - 1 = 2u + u^2, which keeps the small value's accuracy.
double ScaledExp(Wide a, Wide b, int e) {
  const double j = ((a.hi + b.hi) * kInverseLn2 + 0x1.8p52) - 0x1.8p52;  // nearest whole number
  // Part by part, the largest first: as one wide number, a + b or j ln 2
  // would keep only 106 bits of a value of up to 1000, and lose the lowest
  // of them again as the two cancel.
  Wide r = WideSum(a, {-j * kLn2First, 0.0});
  r = WideSum(WideSum(r, WideNegated(TwoProduct(j, kLn2Second))), {-j * kLn2Third, 0.0});
  r = WideSum(r, b);
  const Wide x = {r.hi * 0x1p-8, r.lo * 0x1p-8};
  Wide series = kInverseFactorial[8];
  for (int i = 7; i >= 0; --i) series = WideSum(WideProduct(series, x), kInverseFactorial[i]);
  series = WideSum(WideProduct(series, x), {1.0, 0.0});
  Wide u = WideProduct(series, x);
  for (int i = 0; i < 8; ++i) u = WideSum(WideProduct(u, u), {2.0 * u.hi, 2.0 * u.lo});
  return Rounded(WideSum({1.0, 0.0}, u), e + static_cast<int>(j));
}

// The exponents up to this are whole powers, done by Power's steps on the
// mantissa: their error, one rounding at 2^-106 a step, stays below 2^-100.
constexpr double kWholeSteps = 64;

// |v|^n for a positive |v| and a whole n with 0 < |n| <= kWholeSteps.
double WholePower(double v, double n, Place place) {
  const auto [m, k] = Split(v);
  const int steps = static_cast<int>(std::fabs(n));
  Wide power = WidePower(m, steps, place);  // within 2^-32 .. 2^32
  if (n < 0.0) power = WideQuotient({1.0, 0.0}, power);
  return Rounded(power, k * static_cast<int>(n));
}

// |v|^n for a positive finite |v| and any finite n != 0: 2^(n k) m^n, with
// n k = whole + f (f at most a half) and m^n = e^(n (m - 1) + n LogRest),
// so the exponential is taken of n (m - 1), an exact product, plus
// n LogRest + f ln 2.
double GeneralPower(double v, double n) {
  // Beyond 2^64, n ln v is below -2^11 or above 2^11 unless v is 1.
  if (std::fabs(n) > 0x1p64) return v == 1.0 ? 1.0 : (n > 0.0) == (v > 1.0) ? INFINITY : 0.0;
  const auto [m, k] = Split(v);
  const Wide nk = TwoProduct(n, k);
  // As |ln m| <= ln 2 / 2, n ln v has the sign of n k, and beyond this a
  // magnitude above 1400: the result is out of range.
  if (std::fabs(nk.hi) > 4096.0) return nk.hi > 0.0 ? INFINITY : 0.0;
  const double whole = (nk.hi + 0x1.8p52) - 0x1.8p52;
  const Wide f = QuickTwoSum(nk.hi - whole, nk.lo);
  const double r = m - 1.0;
  const Wide exact = TwoProduct(n, r);
  const Wide rest = WideSum(WideSum(WideProduct(LogRest(m, r), n), WideProduct(kLn2, f.hi)), {f.lo * kLn2.hi, 0.0});
  // So is it when the exponent's part here exceeds 1400: n ln v, about
  // whole ln 2 plus that part, then has a magnitude above 1400 too.
  const double z = exact.hi + rest.hi;
  if (std::fabs(z) > 1400.0) return whole * kLn2.hi + z > 0.0 ? INFINITY : 0.0;
  return ScaledExp(exact, rest, static_cast<int>(whole));
}

}  // namespace

double NaturalLog(double value, Place place) {
  if (!(value > 0.0)) FatalError(ErrorCode::IllegalFunctionCall, place);
  return WideLog(value).hi;
}

double RealPower(double v, double n, Place place) {
  if (n == 0.0) return 1.0;
  if (v == 0.0) {
    if (n < 0.0) FatalError(ErrorCode::IllegalFunctionCall, place);
    return 0.0;  // -0 too, whose odd powers would otherwise be -0
  }
  const bool whole = std::trunc(n) == n;
  if (v < 0.0 && !whole) FatalError(ErrorCode::IllegalFunctionCall, place);
  const double magnitude = std::fabs(v);
  const double power =
      whole && std::fabs(n) <= kWholeSteps ? WholePower(magnitude, n, place) : GeneralPower(magnitude, n);
  // A whole n beyond 2^53 is even.
  const bool odd = whole && std::fabs(n) < 0x1p53 && std::trunc(n * 0.5) != n * 0.5;
  return Checked(v < 0.0 && odd ? -power : power, place);
}

}  // namespace plinar
