// The text of one number, the step every number on the screen, the printer
// and in a data file goes through. Target: 1 us or less per number. The
// figure is printed, never checked.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/number_text.h"

namespace {

// Doubles of every magnitude from random bit patterns, or values such as a
// report shows: a few digits to a full 16, around 1.
std::vector<double> Values(bool every_magnitude) {
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> unit(-10, 10);
  std::vector<double> values;
  while (values.size() < 4096) {
    const double v = every_magnitude ? std::bit_cast<double>(random()) : unit(random);
    if (std::isfinite(v) && v != 0) values.push_back(v);
  }
  return values;
}

void BM_NumberText(benchmark::State& state) {
  const std::vector<double> values = Values(state.range(0) != 0);
  const auto kind = static_cast<plinar::NumberKind>(state.range(1));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plinar::NumberText(values[next], kind));
    next = (next + 1) % values.size();
  }
}

}  // namespace

// Arguments: every magnitude (1) or values around 1 (0); the kind (0
// integer, 1 single, 2 double).
BENCHMARK(BM_NumberText)->ArgNames({"any", "kind"})->Args({0, 2})->Args({1, 2})->Args({0, 1})->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
