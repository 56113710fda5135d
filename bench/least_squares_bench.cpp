// The computation of one regression run for N = 200 pairs and degree 10:
// normal equations, full-pivot inversion, coefficients and fit statistics.
// Target: 30 us or less per run. The figure is printed, never checked.
#include <benchmark/benchmark.h>

#include "runtime/fatal_error.h"
#include "records/data_set.h"
#include "records/fit_result.h"
#include "regression/least_squares.h"
#include "records/normal_system.h"
#include "regression/student_t.h"
#include "reference_fit.h"

namespace {

void FitOnce(const plinar::DataSet& data, const plinar::StudentTable& table, plinar::NormalSystem& normal,
             plinar::FitResult& fit) {
  const int n = data.M + 1;
  plinar::BuildNormalEquations(data, normal);
  if (plinar::InvertNormalMatrix(normal, n) != plinar::Inversion::Done) return;
  plinar::SolveCoefficients(normal, n, fit);
  plinar::ComputeFitStatistics(data, normal, table, fit);
}

void BM_RegressionRun(benchmark::State& state) {
  const plinar::DataSet data =
      plinar::reference::BenchmarkData(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  plinar::StudentTable table;
  plinar::LoadStudentTable(table);
  plinar::NormalSystem normal;
  plinar::FitResult fit;
  // The data must give a complete fit, or the loop would measure a failure.
  try {
    plinar::NormalSystem probe;
    plinar::BuildNormalEquations(data, probe);
    if (plinar::InvertNormalMatrix(probe, data.M + 1) != plinar::Inversion::Done) {
      state.SkipWithError("the benchmark data give a singular system");
      return;
    }
    plinar::SolveCoefficients(probe, data.M + 1, fit);
    plinar::ComputeFitStatistics(data, probe, table, fit);
  } catch (const plinar::FatalErrorSignal&) {
    state.SkipWithError("the fit of the benchmark data ends with a fatal error");
    return;
  }
  for (auto _ : state) {
    FitOnce(data, table, normal, fit);
    benchmark::DoNotOptimize(fit);
    benchmark::ClobberMemory();
  }
  state.counters["R2"] = fit.R2;
  state.counters["F"] = fit.F;
}

}  // namespace

BENCHMARK(BM_RegressionRun)->Args({200, 10})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegressionRun)->Args({200, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegressionRun)->Args({20, 3})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
