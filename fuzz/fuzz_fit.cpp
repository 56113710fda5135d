// Fuzzes the computation of a regression run: the normal equations built
// from the powers of several pairs side by side, their sums and the steps of
// their inversion checked as they end, must give every bit, and every fault,
// of building them pair after pair and inverting them with every operation
// checked.
//
// Input: the first byte picks the degree (1 to 10) and how the values are
// given: bit 7 set, each value is the 8 bytes of a double (any magnitude, so
// the faults are reached); otherwise 3 bytes, a 16-bit whole number and a
// power of two from -64 to 63 (values a user types). The pairs follow as x,
// y, x, y, ...; as many as the bytes give, up to 200, at least degree + 2.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "reference_fit.h"
#include "regression/least_squares.h"
#include "regression/student_t.h"

namespace {

double ValueAt(const std::uint8_t* bytes, bool raw) {
  if (raw) {
    double v;
    std::memcpy(&v, bytes, sizeof v);
    // The program's data are always finite: the entry refuses the rest.
    return std::isfinite(v) ? v : 0.0;
  }
  const auto whole = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
  return std::ldexp(static_cast<double>(whole), static_cast<int>(bytes[2] % 128) - 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool raw = (data[0] & 0x80) != 0;
  const std::size_t width = raw ? 8 : 3;
  plinar::DataSet set;
  set.M = static_cast<std::int16_t>(1 + (data[0] & 0x7F) % plinar::DataSet::kHighestDegree);
  const std::size_t pairs = std::min<std::size_t>((size - 1) / (2 * width), plinar::DataSet::kCapacity);
  if (pairs < static_cast<std::size_t>(set.M + 2)) return 0;
  set.N = static_cast<std::int16_t>(pairs);
  for (std::size_t k = 0; k < pairs; ++k) {
    set.X[k + 1] = ValueAt(data + 1 + 2 * k * width, raw);
    set.Y[k + 1] = ValueAt(data + 1 + (2 * k + 1) * width, raw);
  }

  static const plinar::StudentTable table = [] {
    plinar::StudentTable t;
    plinar::LoadStudentTable(t);
    return t;
  }();
  const auto program = plinar::reference::RunFit(set, table, plinar::BuildNormalEquations, plinar::InvertNormalMatrix);
  const auto pairwise = plinar::reference::RunFit(set, table, plinar::reference::NormalEquationsPairByPair,
                                                  plinar::reference::InvertStepByStep);
  if (const std::string d = plinar::reference::FirstDifference(program, pairwise); !d.empty()) {
    std::fprintf(stderr, "fuzz_fit: N = %d, M = %d: %s differs from the pair-by-pair computation\n", set.N,
                 set.M, d.c_str());
    std::abort();
  }
  return 0;
}
