#include "runtime/arithmetic.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "runtime/wide.h"

// The C library's record of the processor's features (a C header that only
// g++ takes in C++).
#if defined(__x86_64__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define PLINAR_LIBC_CPU_FEATURES
#include <sys/platform/x86.h>
#endif

namespace plinar {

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

// The power is carried as a wide number, each step an exact product through
// fma, so the final rounding to double is the correct one but for values
// within 2^-100 of a halfway point.
[[gnu::always_inline]] inline Wide TimesDouble(Wide w, double v) {
  double p = w.hi * v;
  double err = std::fma(w.hi, v, -p);
  double tail = std::fma(w.lo, v, err);
  double hi = p + tail;
  double lo = tail - (hi - p);
  return {hi, lo};
}

// The steps of one block of at most kPowerLanes values. Every block takes
// the steps of all its lanes, those without a value on 0, so that a block's
// steps fill the processor's vectors the same way each time; only the powers
// of the values given are stored.
[[gnu::always_inline]] inline void PowerBlock(const double* v, int lanes, int max_exponent, double* block,
                                              std::ptrdiff_t row) {
  double x[kPowerLanes] = {};
  for (int j = 0; j < lanes; ++j) x[j] = v[j];
  double hi[kPowerLanes];
  double lo[kPowerLanes];
  for (int j = 0; j < kPowerLanes; ++j) {
    hi[j] = 1.0;
    lo[j] = 0.0;
  }
  for (int j = 0; j < lanes; ++j) block[j * row] = 1.0;
  for (std::ptrdiff_t e = 1; e <= max_exponent; ++e) {
    // Kept a loop: unrolled before the vectorizer sees it, the lanes would
    // be taken one by one.
#pragma GCC unroll 1
    for (int j = 0; j < kPowerLanes; ++j) {
      const Wide w = TimesDouble({hi[j], lo[j]}, x[j]);
      hi[j] = w.hi;
      lo[j] = w.lo;
    }
    for (int j = 0; j < lanes; ++j) block[j * row + e] = hi[j];
  }
}

// The steps of the two routines below; each is built once for each
// instruction set the program may meet.
[[gnu::always_inline]] inline void PowerSeriesSteps(const double* v, int count, int max_exponent, double* powers,
                                                    int stride) {
  const std::ptrdiff_t row = stride;
  for (int first = 0; first < count; first += kPowerLanes) {
    const int lanes = std::min(kPowerLanes, count - first);
    PowerBlock(v + first, lanes, max_exponent, powers + first * row, row);
  }
}

// One factor v a step; the rounded power is the high half of the pair.
[[gnu::always_inline]] inline Wide PowerSteps(double v, int e, Place place) {
  Wide w{1.0, 0.0};
  for (int k = 1; k <= e; ++k) {
    w = TimesDouble(w, v);
    if (!std::isfinite(w.hi)) FatalError(ErrorCode::Overflow, place);
  }
  return w;
}

}  // namespace

// The exact products of the steps need a fused multiply-add. The baseline
// x86-64 instruction set the program is built for has none, so each would
// be a call into the library; the routines that take many steps are built
// twice instead, and the copy that uses the instruction is taken on a
// processor that has it, as the C library found at its own start (asking
// the processor again costs more than the whole fit on a virtual machine).
// A fused multiply-add rounds once by definition: both copies give the same
// bits.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__FMA__)

namespace {

bool FusedMultiplyAdd() {
#ifdef PLINAR_LIBC_CPU_FEATURES
  return CPU_FEATURE_ACTIVE(FMA);
#else
  return __builtin_cpu_supports("fma");
#endif
}

__attribute__((target("fma"))) void PowerSeriesFused(const double* v, int count, int max_exponent, double* powers,
                                                     int stride) {
  PowerSeriesSteps(v, count, max_exponent, powers, stride);
}

__attribute__((target("fma"))) Wide PowerFused(double v, int e, Place place) { return PowerSteps(v, e, place); }

}  // namespace

void PowerSeries(const double* v, int count, int max_exponent, double* powers, int stride) {
  if (FusedMultiplyAdd()) return PowerSeriesFused(v, count, max_exponent, powers, stride);
  PowerSeriesSteps(v, count, max_exponent, powers, stride);
}

Wide WidePower(double v, int e, Place place) {
  if (FusedMultiplyAdd()) return PowerFused(v, e, place);
  return PowerSteps(v, e, place);
}

#else

void PowerSeries(const double* v, int count, int max_exponent, double* powers, int stride) {
  PowerSeriesSteps(v, count, max_exponent, powers, stride);
}

Wide WidePower(double v, int e, Place place) { return PowerSteps(v, e, place); }

#endif

double Power(double v, int e, Place place) { return WidePower(v, e, place).hi; }

double PolynomialAt(std::span<const double> C, int degree, double x, Place power_place, Place term_place) {
  double y = 0;
  for (int j = 1; j <= degree + 1; ++j) y = Sum(Product(C[j], Power(x, j - 1, power_place), term_place), y, term_place);
  return y;
}

}  // namespace plinar
