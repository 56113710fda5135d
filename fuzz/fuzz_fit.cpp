// Fuzzes the computation of a regression run: whatever the pairs, it ends
// with a fault at one of its operations, a singular system, or records that
// are all finite (every operation is checked, so no infinity or
// not-a-number may reach the report), and reads and writes nothing out of
// bounds (the sanitizers and the library's checks).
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

#include "reference_fit.h"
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
  const plinar::reference::FitOutcome outcome = plinar::reference::RunFit(set, table);
  if (outcome.fault || outcome.singular) return 0;
  const plinar::FitResult& fit = outcome.fit;
  bool finite = std::isfinite(fit.SSR) && std::isfinite(fit.SST) && std::isfinite(fit.YMean) &&
                std::isfinite(fit.R2) && std::isfinite(fit.S2) && std::isfinite(fit.F) && std::isfinite(fit.TValue);
  for (int i = 1; i <= set.M + 1; ++i) finite = finite && std::isfinite(fit.C[i]) && std::isfinite(fit.E[i]);
  if (!finite) {
    std::fprintf(stderr, "fuzz_fit: N = %d, M = %d: a record is not finite, yet no fault was reported\n", set.N,
                 set.M);
    std::abort();
  }
  return 0;
}
