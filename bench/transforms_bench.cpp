// The power and logarithm transforms of a full column of 200 values, the
// program's own correctly rounded routines. Target: well under 1 ms a
// transform. The figure is printed, never checked.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "transform/transforms.h"

namespace {

constexpr int kValues = 200;

std::vector<double> Column() {
  std::mt19937_64 random(2101);
  std::uniform_real_distribution<double> value(0.01, 1000);
  std::vector<double> column(kValues);
  for (double& v : column) v = value(random);
  return column;
}

// Each run transforms a fresh copy of the same column; the copy is a few
// hundred nanoseconds of the figure.
template <typename Transform>
void Measure(benchmark::State& state, Transform transform) {
  const std::vector<double> column = Column();
  std::vector<double> values(kValues);
  for (auto _ : state) {
    values = column;
    transform(values);
    benchmark::DoNotOptimize(values.data());
  }
}

void BM_PowerWhole(benchmark::State& state) {
  Measure(state, [](std::span<double> v) { plinar::RaiseToPower(v, 3.0f); });
}
void BM_PowerNegativeWhole(benchmark::State& state) {
  Measure(state, [](std::span<double> v) { plinar::RaiseToPower(v, -2.0f); });
}
void BM_PowerFraction(benchmark::State& state) {
  Measure(state, [](std::span<double> v) { plinar::RaiseToPower(v, 0.37f); });
}
void BM_NaturalLog(benchmark::State& state) {
  Measure(state, [](std::span<double> v) { plinar::TakeNaturalLogs(v); });
}
void BM_DecimalLog(benchmark::State& state) {
  Measure(state, [](std::span<double> v) { plinar::TakeDecimalLogs(v); });
}

}  // namespace

BENCHMARK(BM_PowerWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PowerNegativeWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PowerFraction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaturalLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecimalLog)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
