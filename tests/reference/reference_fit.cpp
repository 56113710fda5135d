/*
 * Runs the steps of a regression in order, each on what the one before left in the outcome, and
 * makes repeatable data to time them with.
 */
#include "reference_fit.h"

#include <cstdint>

#include "regression/least_squares.h"
#include "regression/student_t.h"

namespace plinar::reference {

FitOutcome RunFit(const DataSet& data, const StudentTable& table) {
  FitOutcome outcome;
  // A fault keeps the records as far as they were filled.
  try {
    BuildNormalEquations(data, outcome.normal);
    if (InvertNormalMatrix(outcome.normal, data.M + 1) == Inversion::Singular) {
      outcome.singular = true;
      return outcome;
    }
    SolveCoefficients(outcome.normal, data.M + 1, outcome.fit);
    ComputeFitStatistics(data, outcome.normal, table, outcome.fit);
  } catch (const FatalErrorSignal& fault) {
    outcome.fault = fault;
  }
  return outcome;
}

DataSet BenchmarkData(int n, int degree) {
  DataSet data;
  std::uint64_t state = 20240601;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits over 2^53, so the quotient is exact and below 1.
    return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
  };
  data.N = static_cast<std::int16_t>(n);
  data.M = static_cast<std::int16_t>(degree);
  for (int k = 1; k <= n; ++k) {
    const double x = 10.0 * next();
    data.X[k] = x;
    // A second draw, after the one for x, gives noise in [-0.5, 0.5).
    data.Y[k] = 3.0 - 2.0 * x + 0.5 * x * x - 0.02 * x * x * x + (next() - 0.5);
  }
  return data;
}

}  // namespace plinar::reference
