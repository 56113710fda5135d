/*
 * Computes a polynomial fit with plain, unshared steps and compares two such computations bit by
 * bit. RunFit takes the building and the inversion as function pointers, runs them before the
 * common steps for coefficients and statistics, and keeps a fault or a singular system as part of
 * the outcome. FirstDifference then names the first field in which two outcomes part. Since a
 * fault's place is compared too, the order of the checked operations is part of the result.
 */
#include "reference_fit.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "regression/least_squares.h"
#include "regression/student_t.h"
#include "runtime/arithmetic.h"

namespace plinar::reference {

void NormalEquationsPairByPair(const DataSet& data, NormalSystem& normal) {
  const int n = data.M + 1;
  double P[2 * DataSet::kHighestDegree + 1] = {};
  for (int i = 1; i <= n; ++i) normal.B[i] = 0;
  for (int k = 1; k <= data.N; ++k) {
    double powers[2 * DataSet::kHighestDegree + 1];
    for (int e = 0; e <= 2 * data.M; ++e) powers[e] = Power(data.X[k], e, Place::NormalPower);
    for (int e = 0; e <= 2 * data.M; ++e) P[e] = Sum(P[e], powers[e], Place::NormalSumS);
    for (int i = 1; i <= n; ++i) {
      const double term = Product(powers[i - 1], data.Y[k], Place::NormalProductB);
      normal.B[i] = Sum(normal.B[i], term, Place::NormalSumB);
    }
  }
  // P[e] is the sum of X to the power e, and the element in row i, column j needs the power
  // (i-1)+(j-1). With M = 2, S[3][3] is P[4], the highest sum built.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) normal.S[i][j] = P[i + j - 2];
  }
}

namespace {

using Matrix = decltype(NormalSystem::S);

// One of the two rows changes sign on the way. a and b must differ: with a equal to b the row
// would only be negated, hence the tests before each call.
void ExchangeRows(Matrix& S, int n, int a, int b) {
  for (int J = 1; J <= n; ++J) {
    const double hold = S[a][J];
    S[a][J] = S[b][J];
    S[b][J] = -hold;
  }
}

void ExchangeColumns(Matrix& S, int n, int a, int b) {
  for (int I = 1; I <= n; ++I) {
    const double hold = S[I][a];
    S[I][a] = S[I][b];
    S[I][b] = -hold;
  }
}

}  // namespace

// Inverts in place, one pivot per K. For rows (4, 2) and (2, 3), K = 1 leaves (0.25, 0.5) and
// (-0.5, 2), and K = 2 gives the inverse (0.375, -0.25) and (-0.25, 0.5).
Inversion InvertStepByStep(NormalSystem& normal, int n) {
  auto& S = normal.S;
  double& Pivot = normal.Pivot;
  for (int K = 1; K <= n; ++K) {
    Pivot = 0;
    for (int I = K; I <= n; ++I) {
      for (int J = K; J <= n; ++J) {
        // On a tie the later element wins: with 4 at (1,1) and -4 at (2,2) as the largest, the
        // pivot is -4. Changing <= to < would alter the pivot order and so the last bits.
        if (std::fabs(Pivot) - std::fabs(S[I][J]) <= 0) {
          Pivot = S[I][J];
          normal.PivotRow[K] = static_cast<float>(I);
          normal.PivotCol[K] = static_cast<float>(J);
        }
      }
    }
    if (Pivot == 0) return Inversion::Singular;
    if (const int I = static_cast<int>(normal.PivotRow[K]); I != K) ExchangeRows(S, n, K, I);
    if (const int J = static_cast<int>(normal.PivotCol[K]); J != K) ExchangeColumns(S, n, K, J);
    for (int I = 1; I <= n; ++I) {
      if (I != K) S[I][K] = Divide(-S[I][K], Pivot, Place::InvertColumnK);
    }
    // Uses column K already divided and negated, but row K not yet divided; dividing row K earlier
    // would apply the pivot twice.
    for (int I = 1; I <= n; ++I) {
      for (int J = 1; J <= n; ++J) {
        if (I == K || J == K) continue;
        S[I][J] = Sum(S[I][J], Product(S[I][K], S[K][J], Place::InvertReduction), Place::InvertReduction);
      }
    }
    for (int J = 1; J <= n; ++J) {
      if (J != K) S[K][J] = Divide(S[K][J], Pivot, Place::InvertRowK);
    }
    S[K][K] = Divide(1, Pivot, Place::InvertPivot);
  }
  // Undoes the exchanges in reverse order. A row exchange in the matrix is a column exchange in
  // its inverse, so PivotRow drives the columns and PivotCol the rows.
  for (int K = n; K >= 1; --K) {
    if (const int J = static_cast<int>(normal.PivotRow[K]); J > K) ExchangeColumns(S, n, J, K);
    if (const int I = static_cast<int>(normal.PivotCol[K]); I > K) ExchangeRows(S, n, I, K);
  }
  return Inversion::Done;
}

FitOutcome RunFit(const DataSet& data, const StudentTable& table, NormalEquations build, Inverse invert) {
  FitOutcome outcome;
  try {
    build(data, outcome.normal);
    if (invert(outcome.normal, data.M + 1) == Inversion::Singular) {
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

namespace {

template <typename T>
bool SameBits(T a, T b) {
  // Comparing bits tells 0.0 from -0.0 and lets a NaN equal the same NaN, neither of which ==
  // would do.
  if constexpr (sizeof(T) == 8) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  } else {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  }
}

std::string Element(const char* name, std::size_t i) {
  std::string text = name;
  text.append(1, '(').append(std::to_string(i)).append(1, ')');
  return text;
}

template <typename Array>
std::string FirstDifferenceIn(const char* name, const Array& a, const Array& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameBits(a[i], b[i])) return Element(name, i);
  }
  return {};
}

}  // namespace

std::string FirstDifference(const FitOutcome& a, const FitOutcome& b) {
  if (a.fault.has_value() != b.fault.has_value()) return "the fault";
  if (a.fault && (a.fault->code != b.fault->code || a.fault->place != b.fault->place)) {
    return "the fault's code or place";
  }
  if (a.singular != b.singular) return "the singular verdict";
  // After a fault the records hold whatever the steps had reached.
  if (a.fault) return {};
  // Whole arrays are compared, index 0 and the elements beyond n included. A difference reads like
  // "row of S(2), S(3)".
  for (std::size_t i = 0; i < a.normal.S.size(); ++i) {
    if (auto d = FirstDifferenceIn("S", a.normal.S[i], b.normal.S[i]); !d.empty()) {
      return Element("row of S", i) + ", " + d;
    }
  }
  const std::string differences[] = {
      FirstDifferenceIn("B", a.normal.B, b.normal.B),
      FirstDifferenceIn("PivotRow", a.normal.PivotRow, b.normal.PivotRow),
      FirstDifferenceIn("PivotCol", a.normal.PivotCol, b.normal.PivotCol),
      SameBits(a.normal.Pivot, b.normal.Pivot) ? "" : "Pivot",
      FirstDifferenceIn("C", a.fit.C, b.fit.C),
      FirstDifferenceIn("E", a.fit.E, b.fit.E),
      SameBits(a.fit.SSR, b.fit.SSR) ? "" : "SSR",
      SameBits(a.fit.SST, b.fit.SST) ? "" : "SST",
      SameBits(a.fit.YMean, b.fit.YMean) ? "" : "YMean",
      SameBits(a.fit.R2, b.fit.R2) ? "" : "R2",
      SameBits(a.fit.S2, b.fit.S2) ? "" : "S2",
      SameBits(a.fit.F, b.fit.F) ? "" : "F",
      SameBits(a.fit.TValue, b.fit.TValue) ? "" : "TValue",
  };
  for (const std::string& d : differences) {
    if (!d.empty()) return d;
  }
  return {};
}

DataSet BenchmarkData(int n, int degree) {
  DataSet data;
  std::uint64_t state = 20240601;
  auto next = [&state] {
    // The unsigned product wraps modulo 2^64 by definition. The shift leaves 53 bits, which a
    // double holds exactly, and dividing by 2^53 keeps the result below 1.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
  };
  data.N = static_cast<std::int16_t>(n);
  data.M = static_cast<std::int16_t>(degree);
  for (int k = 1; k <= n; ++k) {
    // Two draws per pair, x first and then the noise of -0.5 up to 0.5; another order would give
    // other data.
    const double x = 10.0 * next();
    data.X[k] = x;
    data.Y[k] = 3.0 - 2.0 * x + 0.5 * x * x - 0.02 * x * x * x + (next() - 0.5);
  }
  return data;
}

}  // namespace plinar::reference
