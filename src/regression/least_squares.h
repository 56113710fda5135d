// The computation of one regression run: normal equations, full-pivot
// Gauss-Jordan inversion, coefficients and fit statistics.
#pragma once

#include "records/data_set.h"
#include "records/fit_result.h"
#include "records/normal_system.h"
#include "regression/student_t.h"

namespace plinar {

void BuildNormalEquations(const DataSet& data, NormalSystem& normal);

enum class Inversion { Done, Singular };
// Inverts S(1..n, 1..n) in place.
Inversion InvertNormalMatrix(NormalSystem& normal, int n);

void SolveCoefficients(const NormalSystem& normal, int n, FitResult& fit);

void ComputeFitStatistics(const DataSet& data, const NormalSystem& normal, const StudentTable& table,
                          FitResult& fit);

}  // namespace plinar
