// Numbers carried as an unevaluated sum of two doubles, hi + lo with hi the
// sum rounded (about 106 bits), and the exact steps such sums are built of.
// The steps here are IEEE additions and multiplications alone, in a fixed
// order (the build contracts none of them): every machine gives the same
// bits, with or without a fused multiply-add.
#pragma once

#include "runtime/fatal_error.h"

namespace plinar {

struct Wide {
  double hi;
  double lo;
};

// a + b exactly, when |a| >= |b| or a is 0.
inline Wide QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly.
inline Wide TwoSum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  return {s, (a - (s - b_part)) + (b - b_part)};
}

// a * b exactly, for factors well inside the double range: each factor split
// into halves of 26 bits whose products are exact. A fused multiply-add
// would take two operations, but the processors the program is built for
// need not have one, and there (and in WebAssembly) the C library's is about
// a hundred times slower than this.
inline Wide TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ta = kSplitter * a;
  const double a_high = ta - (ta - a);
  const double a_low = a - a_high;
  const double tb = kSplitter * b;
  const double b_high = tb - (tb - b);
  const double b_low = b - b_high;
  const double p = a * b;
  return {p, ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low};
}

inline Wide WideSum(Wide a, Wide b) {
  const Wide high = TwoSum(a.hi, b.hi);
  const Wide low = TwoSum(a.lo, b.lo);
  const Wide partial = QuickTwoSum(high.hi, high.lo + low.hi);
  return QuickTwoSum(partial.hi, partial.lo + low.lo);
}

inline Wide WideProduct(Wide a, Wide b) {
  const Wide p = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Wide WideProduct(Wide a, double b) {
  const Wide p = TwoProduct(a.hi, b);
  return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

inline Wide WideNegated(Wide a) { return {-a.hi, -a.lo}; }

// a / b: the quotient of the high parts, then two corrections from the exact
// remainders.
inline Wide WideQuotient(Wide a, Wide b) {
  const double q1 = a.hi / b.hi;
  Wide r = WideSum(a, WideNegated(WideProduct(b, q1)));
  const double q2 = r.hi / b.hi;
  r = WideSum(r, WideNegated(WideProduct(b, q2)));
  const double q3 = r.hi / b.hi;
  return WideSum(QuickTwoSum(q1, q2), {q3, 0.0});
}

// v^e for a whole e >= 0 as a wide number, the steps of Power (whose result
// is the high part); "Overflow" beyond the double range.
Wide WidePower(double v, int e, Place place);

}  // namespace plinar
