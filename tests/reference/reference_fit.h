// A regression run's computation as a whole, for the tests, the fuzz target
// and the benchmark: what it leaves, and the benchmark's data.
#pragma once
#include <optional>

#include "records/data_set.h"
#include "records/fit_result.h"
#include "records/normal_system.h"
#include "records/student_table.h"
#include "runtime/fatal_error.h"

namespace plinar::reference {

// What the computation of one regression run leaves: the records, or the
// singular system, or the fault that ends the run.
struct FitOutcome {
  NormalSystem normal;
  FitResult fit;
  bool singular = false;
  std::optional<FatalErrorSignal> fault;
};

// The steps of a regression run after its checks (1 <= M <= 10, N >= M + 2).
FitOutcome RunFit(const DataSet& data, const StudentTable& table);

// The fit benchmark's data: x in 0..10, y a cubic plus noise, from a fixed
// pseudo-random sequence, the same on every machine.
DataSet BenchmarkData(int n, int degree);

}  // namespace plinar::reference
