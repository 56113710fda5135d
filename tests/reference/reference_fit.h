// The regression computation the first way, and the means to hold the
// program's computation against it bit for bit.
#pragma once
#include <optional>
#include <string>

#include "records/data_set.h"
#include "records/fit_result.h"
#include "records/normal_system.h"
#include "records/student_table.h"
#include "regression/least_squares.h"
#include "runtime/fatal_error.h"

namespace plinar::reference {

// The normal equations pair after pair, every power of a pair on its own.
void NormalEquationsPairByPair(const DataSet& data, NormalSystem& normal);

// The full-pivot Gauss-Jordan inversion of S(1..n, 1..n) with every
// operation checked as it happens.
Inversion InvertStepByStep(NormalSystem& normal, int n);

using NormalEquations = void (*)(const DataSet& data, NormalSystem& normal);
using Inverse = Inversion (*)(NormalSystem& normal, int n);

// What the computation of one regression run leaves: the records, or the
// singular system, or the fault that ends the run.
struct FitOutcome {
  NormalSystem normal;
  FitResult fit;
  bool singular = false;
  std::optional<FatalErrorSignal> fault;
};

// The steps of a regression run after its checks (1 <= M <= 10, N >= M + 2),
// with the given ways of building the normal equations and inverting them.
FitOutcome RunFit(const DataSet& data, const StudentTable& table, NormalEquations build, Inverse invert);

// Empty when the two are the same to the last bit; otherwise the first
// field that differs.
std::string FirstDifference(const FitOutcome& a, const FitOutcome& b);

// The fit benchmark's data: x in 0..10, y a cubic plus noise, from a fixed
// pseudo-random sequence, the same on every machine.
DataSet BenchmarkData(int n, int degree);

}  // namespace plinar::reference
