#include "regression/least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "runtime/arithmetic.h"

namespace plinar {

namespace {

// Highest power a fit of the highest degree needs: x^(2M) in S(M+1, M+1).
// The regression run refuses degrees above that.
constexpr int kMaxExponent = 2 * (NormalSystem::kOrder - 1);

// A pivot record holds a whole number in single precision.
int Index(float record) { return static_cast<int>(record); }

using Matrix = decltype(NormalSystem::S);

// The operations of the computation either checked one by one, so that a
// fault is reported at the operation it happens in, or bare, for a caller
// that checks their results afterwards. Bare or checked, the bits are the
// same.
template <bool kChecked>
[[gnu::always_inline]] inline double Plus(double a, double b, Place place) {
  if constexpr (kChecked) return Sum(a, b, place);
  return a + b;
}

template <bool kChecked>
[[gnu::always_inline]] inline double Times(double a, double b, Place place) {
  if constexpr (kChecked) return Product(a, b, place);
  return a * b;
}

template <bool kChecked>
[[gnu::always_inline]] inline double Over(double a, double b, Place place) {
  if constexpr (kChecked) return Divide(a, b, place);
  return a / b;
}

// Whether v(0..count-1) are all finite: x - x is +0 for a finite x and
// not-a-number for any other, so the bits of the differences together are
// 0 only then (and the test takes several elements at once).
bool AllFinite(const double* v, int count) {
  std::uint64_t seen = 0;
  for (int k = 0; k < count; ++k) {
    const double difference = v[k] - v[k];
    std::uint64_t bits;
    std::memcpy(&bits, &difference, sizeof bits);
    seen |= bits;
  }
  return seen == 0;
}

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

// The sums the normal equations are made of: P(e), the sum of x^e, for
// e = 0..2M, and B(i), the sum of x^(i-1) * y, for i = 1..M+1. S(i,j)
// depends on i + j - 2 only, and each distinct power sum is accumulated in
// the order k = 1..N from 0, as every S(i,j) with i + j - 2 = e would be on
// its own: filling S from P gives the same bits at a fraction of the powers.
struct PairSums {
  double P[kMaxExponent + 1] = {};
  double B[NormalSystem::kOrder + 1] = {};
};

using BlockPowers = double[kPowerLanes][kMaxExponent + 1];

// Bare, the sums take a block's pairs one sum after another: each sum still
// adds its terms in the order of the pairs, which is all its bits depend
// on, and stays in a register through the block.
[[gnu::always_inline]] inline void AddBlockBare(const BlockPowers& powers, const double* y, int count, int top, int n,
                                                PairSums& sums) {
  for (int e = 0; e <= top; ++e) {
    double sum = sums.P[e];
    for (int j = 0; j < count; ++j) sum += powers[j][e];
    sums.P[e] = sum;
  }
  for (int i = 1; i <= n; ++i) {
    double sum = sums.B[i];
    for (int j = 0; j < count; ++j) sum += powers[j][i - 1] * y[j];
    sums.B[i] = sum;
  }
}

// Checked, every pair's share of the sums, pair after pair: first its
// powers are checked, then added to P, then its products with y added to B.
// That order decides which fault a run reports.
void AddBlockChecked(const BlockPowers& powers, const double* y, int count, int top, int n, PairSums& sums) {
  for (int j = 0; j < count; ++j) {
    const double* power = powers[j];
    for (int e = 0; e <= top; ++e) Checked(power[e], Place::NormalPower);
    for (int e = 0; e <= top; ++e) sums.P[e] = Sum(sums.P[e], power[e], Place::NormalSumS);
    for (int i = 1; i <= n; ++i) {
      const double term = Product(power[i - 1], y[j], Place::NormalProductB);
      sums.B[i] = Sum(sums.B[i], term, Place::NormalSumB);
    }
  }
}

// The powers of a few pairs are computed together, then added to the sums.
template <bool kChecked>
void SumPairs(const DataSet& data, PairSums& sums) {
  const int n = data.M + 1;
  const int top = 2 * data.M;
  BlockPowers powers;
  for (int first = 1; first <= data.N; first += kPowerLanes) {
    const int count = std::min(kPowerLanes, data.N - first + 1);
    PowerSeries(&data.X[first], count, top, powers[0], kMaxExponent + 1);
    const double* y = &data.Y[first];
    if constexpr (kChecked) {
      AddBlockChecked(powers, y, count, top, n, sums);
    } else if (count == kPowerLanes) {
      // A full block, nearly every one, with its number of pairs known.
      AddBlockBare(powers, y, kPowerLanes, top, n, sums);
    } else {
      AddBlockBare(powers, y, count, top, n, sums);
    }
  }
}

}  // namespace

void BuildNormalEquations(const DataSet& data, NormalSystem& normal) {
  const int n = data.M + 1;
  // The sums run bare, which gives the same bits as checking each step. A
  // power, product or sum beyond the double range leaves its sum infinite or
  // not-a-number, and every later sum keeps it so: only then are the sums
  // run again from 0 with every step checked, to report the first fault at
  // its own operation.
  PairSums sums;
  SumPairs<false>(data, sums);
  if (!AllFinite(sums.P, 2 * data.M + 1) || !AllFinite(&sums.B[1], n)) {
    sums = {};
    SumPairs<true>(data, sums);
  }
  for (int i = 1; i <= n; ++i) normal.B[i] = sums.B[i];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) normal.S[i][j] = sums.P[i + j - 2];
  }
}

namespace {

// The results of a bare step, noted as they are stored: x - x is +0 for a
// finite x and not-a-number for any other, so the bits of the differences
// together are 0 only when every result is finite. Checked, the operations
// report their own faults and nothing is noted.
template <bool kChecked>
struct StepResults {
  std::uint64_t seen = 0;
  [[gnu::always_inline]] double Note(double result) {
    if constexpr (!kChecked) {
      const double difference = result - result;
      std::uint64_t bits;
      std::memcpy(&bits, &difference, sizeof bits);
      seen |= bits;
    }
    return result;
  }
  bool AllFinite() const { return seen == 0; }
};

// Adds factor times the pivot row to a row, in columns from..to.
template <bool kChecked>
[[gnu::always_inline]] inline void ReduceRow(double* row, const double* pivot_row, double factor, int from, int to,
                                             StepResults<kChecked>& results) {
  for (int J = from; J <= to; ++J) {
    row[J] = results.Note(Plus<kChecked>(row[J], Times<kChecked>(factor, pivot_row[J], Place::InvertReduction),
                                         Place::InvertReduction));
  }
}

// The elimination, each step's operations in the order that decides which
// fault a run reports. Bare, a step's results are checked when it ends:
// every operation of a step stores its result in an element of its own that
// the rest of the step leaves alone, and every element is the result of one
// of them, so an operation beyond the double range leaves an element
// infinite or not-a-number. The elimination then stops there and gives no
// outcome.
template <bool kChecked>
std::optional<Inversion> Eliminate(NormalSystem& normal, int n) {
  auto& S = normal.S;
  double& Pivot = normal.Pivot;
  for (int K = 1; K <= n; ++K) {
    Pivot = 0;
    double magnitude = 0;  // of the pivot found so far, kept at hand
    for (int I = K; I <= n; ++I) {
      for (int J = K; J <= n; ++J) {
        // "<= 0" lets the last element of equal magnitude win the tie.
        if (magnitude - std::fabs(S[I][J]) <= 0) {
          Pivot = S[I][J];
          magnitude = std::fabs(Pivot);
          normal.PivotRow[K] = static_cast<float>(I);
          normal.PivotCol[K] = static_cast<float>(J);
        }
      }
    }
    if (Pivot == 0) return Inversion::Singular;

    if (const int I = Index(normal.PivotRow[K]); I != K) ExchangeRows(S, n, K, I);
    if (const int J = Index(normal.PivotCol[K]); J != K) ExchangeColumns(S, n, K, J);

    StepResults<kChecked> results;
    for (int I = 1; I <= n; ++I) {
      if (I != K) S[I][K] = results.Note(Over<kChecked>(-S[I][K], Pivot, Place::InvertColumnK));
    }
    for (int I = 1; I <= n; ++I) {
      if (I == K) continue;
      double* const row = S[I].data();
      if constexpr (kChecked) {
        ReduceRow<kChecked>(row, S[K].data(), row[K], 1, K - 1, results);
        ReduceRow<kChecked>(row, S[K].data(), row[K], K + 1, n, results);
      } else {
        // Bare, in one run over the columns, column K among them, whose
        // element is then given back. Should that scrap result be beyond
        // the double range, the step only seems to fail: the checked run
        // after it gives the outcome, the same.
        const double factor = row[K];
        ReduceRow<kChecked>(row, S[K].data(), factor, 1, n, results);
        row[K] = factor;
      }
    }
    for (int J = 1; J <= n; ++J) {
      if (J != K) S[K][J] = results.Note(Over<kChecked>(S[K][J], Pivot, Place::InvertRowK));
    }
    S[K][K] = results.Note(Over<kChecked>(1, Pivot, Place::InvertPivot));

    if constexpr (!kChecked) {
      if (!results.AllFinite()) return std::nullopt;
    }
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

}  // namespace

Inversion InvertNormalMatrix(NormalSystem& normal, int n) {
  // The pivot is never 0 where it divides, so a bare quotient is the
  // checked one. Only when a bare step leaves an element beyond the double
  // range does the elimination run again from the given matrix with every
  // operation checked, to report the first fault at its own operation.
  const NormalSystem given = normal;
  if (const auto outcome = Eliminate<false>(normal, n)) return *outcome;
  normal = given;
  return *Eliminate<true>(normal, n);
}

void SolveCoefficients(const NormalSystem& normal, int n, FitResult& fit) {
  for (int i = 1; i <= n; ++i) {
    fit.C[i] = 0;
    for (int j = 1; j <= n; ++j) {
      fit.C[i] = Sum(fit.C[i], Product(normal.S[i][j], normal.B[j], Place::SolveProduct), Place::SolveSum);
    }
  }
}

namespace {

// The sums of y and of y^2 over the pairs, each from 0 in the order of the
// pairs, the checks in the order sum of y, square, sum of squares for each
// pair. The squares are taken a few pairs at a time, as the powers of the
// normal equations are.
struct SumsOfY {
  double SY = 0;
  double SST = 0;
};

template <bool kChecked>
SumsOfY SumY(const DataSet& data) {
  SumsOfY sums;
  double powers[kPowerLanes][3];
  for (int first = 1; first <= data.N; first += kPowerLanes) {
    const int count = std::min(kPowerLanes, data.N - first + 1);
    PowerSeries(&data.Y[first], count, 2, powers[0], 3);
    for (int j = 0; j < count; ++j) {
      sums.SY = Plus<kChecked>(data.Y[first + j], sums.SY, Place::StatsSums);
      if constexpr (kChecked) Checked(powers[j][2], Place::StatsSquare);
      sums.SST = Plus<kChecked>(powers[j][2], sums.SST, Place::StatsSums);
    }
  }
  return sums;
}

}  // namespace

void ComputeFitStatistics(const DataSet& data, const NormalSystem& normal, const StudentTable& table, FitResult& fit) {
  const int n = data.M + 1;
  const std::int16_t N = data.N;
  const std::int16_t M = data.M;

  fit.SSR = 0;
  for (int i = 1; i <= n; ++i) fit.SSR = Sum(Product(fit.C[i], normal.B[i], Place::StatsSSR), fit.SSR, Place::StatsSSR);

  // Bare, a square or sum beyond the double range leaves its sum not
  // finite; only then are the sums taken again checked, to report the fault
  // at its own operation.
  SumsOfY sums = SumY<false>(data);
  if (!std::isfinite(sums.SY) || !std::isfinite(sums.SST)) sums = SumY<true>(data);
  const double SY = sums.SY;
  fit.SST = sums.SST;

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
