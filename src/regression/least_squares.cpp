#include "regression/least_squares.h"

#include <algorithm>
#include <cmath>

#include "runtime/arithmetic.h"

namespace plinar {

namespace {

// Highest power a fit of the highest degree needs: x^(2M) in S(M+1, M+1).
// The regression run refuses degrees above that.
constexpr int kMaxExponent = 2 * (NormalSystem::kOrder - 1);

// A pivot record holds a whole number in single precision.
int Index(float record) { return static_cast<int>(record); }

using Matrix = decltype(NormalSystem::S);

// Row a takes the place of row b, and row b that of row a with its sign
// changed; the sign keeps the determinant of the exchanged matrix unchanged.
void ExchangeRows(Matrix& S, int n, int a, int b) {
  for (int J = 1; J <= n; ++J) {
    const double hold = S[a][J];
    S[a][J] = S[b][J];
    S[b][J] = -hold;
  }
}

// Column a takes the place of column b, and column b that of column a with
// its sign changed.
void ExchangeColumns(Matrix& S, int n, int a, int b) {
  for (int I = 1; I <= n; ++I) {
    const double hold = S[I][a];
    S[I][a] = S[I][b];
    S[I][b] = -hold;
  }
}

}  // namespace

void BuildNormalEquations(const DataSet& data, NormalSystem& normal) {
  const int n = data.M + 1;
  const int top = 2 * data.M;
  // S(i,j) depends on i + j - 2 only. Each distinct power sum P(e) is
  // accumulated in the order k = 1..N from 0, as every S(i,j) with
  // i + j - 2 = e would be on its own, so filling S from P gives the same
  // bits at a fraction of the powers.
  double P[kMaxExponent + 1] = {};
  for (int i = 1; i <= n; ++i) normal.B[i] = 0;
  // The powers of a few pairs are computed together, then checked and summed
  // pair by pair, so a fault is reported at the operation where it happens.
  // Together they take half the time of one pair's at a time: make bench's
  // fit, N = 200, M = 10, 12-15 us against 28 us (its target is 30 us), and
  // 2 % of the whole session.
  double powers[kPowerLanes][kMaxExponent + 1];
  for (int first = 1; first <= data.N; first += kPowerLanes) {
    const int count = std::min(kPowerLanes, data.N - first + 1);
    PowerSeries(&data.X[first], count, top, powers[0], kMaxExponent + 1);
    for (int j = 0; j < count; ++j) {
      const double* power = powers[j];
      const double y = data.Y[first + j];
      for (int e = 0; e <= top; ++e) Checked(power[e], Place::NormalPower);
      for (int e = 0; e <= top; ++e) P[e] = Sum(P[e], power[e], Place::NormalSumS);
      for (int i = 1; i <= n; ++i) {
        const double term = Product(power[i - 1], y, Place::NormalProductB);
        normal.B[i] = Sum(normal.B[i], term, Place::NormalSumB);
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) normal.S[i][j] = P[i + j - 2];
  }
}

Inversion InvertNormalMatrix(NormalSystem& normal, int n) {
  auto& S = normal.S;
  double& Pivot = normal.Pivot;
  for (int K = 1; K <= n; ++K) {
    Pivot = 0;
    for (int I = K; I <= n; ++I) {
      for (int J = K; J <= n; ++J) {
        // "<= 0" lets the last element of equal magnitude win the tie.
        if (std::fabs(Pivot) - std::fabs(S[I][J]) <= 0) {
          Pivot = S[I][J];
          normal.PivotRow[K] = static_cast<float>(I);
          normal.PivotCol[K] = static_cast<float>(J);
        }
      }
    }
    if (Pivot == 0) return Inversion::Singular;

    if (const int I = Index(normal.PivotRow[K]); I != K) ExchangeRows(S, n, K, I);
    if (const int J = Index(normal.PivotCol[K]); J != K) ExchangeColumns(S, n, K, J);

    for (int I = 1; I <= n; ++I) {
      if (I != K) S[I][K] = Divide(-S[I][K], Pivot, Place::InvertColumnK);
    }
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

  // The inverse of the exchanged matrix becomes that of the given one: the
  // row record of a step is undone as a column exchange and the column record
  // as a row exchange, last step first.
  for (int K = n; K >= 1; --K) {
    if (const int J = Index(normal.PivotRow[K]); J > K) ExchangeColumns(S, n, J, K);
    if (const int I = Index(normal.PivotCol[K]); I > K) ExchangeRows(S, n, I, K);
  }
  return Inversion::Done;
}

void SolveCoefficients(const NormalSystem& normal, int n, FitResult& fit) {
  for (int i = 1; i <= n; ++i) {
    fit.C[i] = 0;
    for (int j = 1; j <= n; ++j) {
      fit.C[i] = Sum(fit.C[i], Product(normal.S[i][j], normal.B[j], Place::SolveProduct), Place::SolveSum);
    }
  }
}

void ComputeFitStatistics(const DataSet& data, const NormalSystem& normal, const StudentTable& table, FitResult& fit) {
  const int n = data.M + 1;
  const std::int16_t N = data.N;
  const std::int16_t M = data.M;

  fit.SSR = 0;
  fit.SST = 0;
  for (int i = 1; i <= n; ++i) fit.SSR = Sum(Product(fit.C[i], normal.B[i], Place::StatsSSR), fit.SSR, Place::StatsSSR);

  double SY = 0;
  for (int k = 1; k <= N; ++k) {
    SY = Sum(data.Y[k], SY, Place::StatsSums);
    fit.SST = Sum(Power(data.Y[k], 2, Place::StatsSquare), fit.SST, Place::StatsSums);
  }

  fit.YMean = Divide(SY, N, Place::StatsMean);

  const double correction = Product(N, Power(fit.YMean, 2, Place::StatsSquare), Place::StatsCorrection);
  fit.SSR = Difference(fit.SSR, correction, Place::StatsCorrection);
  fit.SST = Difference(fit.SST, correction, Place::StatsCorrection);

  fit.R2 = Divide(fit.SSR, fit.SST, Place::StatsR2);

  // The degrees of freedom are 16-bit integers: each step must stay in range.
  const std::int16_t N_less_M = RoundToInteger(N - M, Place::StatsDegreesOfFreedom);
  const std::int16_t freedom = RoundToInteger(N_less_M - 1, Place::StatsDegreesOfFreedom);
  fit.S2 = Divide(std::fabs(Difference(fit.SST, fit.SSR, Place::StatsS2)), freedom, Place::StatsS2);

  fit.TValue = LookUpStudentT(table, N);

  for (int i = 1; i <= n; ++i) {
    const double root = SquareRoot(Product(normal.S[i][i], fit.S2, Place::StatsRoot), Place::StatsRoot);
    fit.E[i] = Product(root, fit.TValue, Place::StatsHalfWidth);
  }

  fit.F = Divide(fit.SSR, Product(M, fit.S2, Place::StatsF), Place::StatsF);
}

}  // namespace plinar
