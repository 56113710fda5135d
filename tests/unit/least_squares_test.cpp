// The regression computation: normal equations, full-pivot Gauss-Jordan
// inversion, coefficients and fit statistics, and the faults that end a run.
#include "regression/least_squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "expect_fatal.h"
#include "runtime/arithmetic.h"

namespace plinar {
namespace {

using Pairs = std::vector<std::pair<double, double>>;
using Matrix = std::vector<std::vector<double>>;

DataSet MakeData(const Pairs& pairs, int M) {
  DataSet data;
  data.N = static_cast<std::int16_t>(pairs.size());
  data.M = static_cast<std::int16_t>(M);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    data.X[k + 1] = pairs[k].first;
    data.Y[k + 1] = pairs[k].second;
  }
  return data;
}

// Puts A into S(1..n, 1..n) of a system whose every other element holds a
// mark, so that writes outside the matrix show.
constexpr double kMark = 1234.5;
NormalSystem SystemOf(const Matrix& A) {
  NormalSystem normal;
  for (auto& row : normal.S) row.fill(kMark);
  for (std::size_t i = 0; i < A.size(); ++i) {
    for (std::size_t j = 0; j < A.size(); ++j) normal.S[i + 1][j + 1] = A[i][j];
  }
  return normal;
}

// Largest deviation of A times S(1..n, 1..n) from the identity.
double DistanceFromIdentity(const Matrix& A, const NormalSystem& normal) {
  const int n = static_cast<int>(A.size());
  double worst = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double sum = 0;
      for (int k = 0; k < n; ++k) sum += A[i][k] * normal.S[k + 1][j + 1];
      worst = std::max(worst, std::fabs(sum - (i == j ? 1.0 : 0.0)));
    }
  }
  return worst;
}

void ExpectMarksKept(const NormalSystem& normal, int n) {
  for (int i = 0; i <= NormalSystem::kOrder; ++i) {
    for (int j = 0; j <= NormalSystem::kOrder; ++j) {
      if (i >= 1 && i <= n && j >= 1 && j <= n) continue;
      EXPECT_EQ(normal.S[i][j], kMark) << "S(" << i << "," << j << ") was written";
    }
  }
}

void ExpectPivotRecords(const NormalSystem& normal, int K, int row, int col) {
  EXPECT_EQ(normal.PivotRow[K], static_cast<float>(row)) << "step " << K;
  EXPECT_EQ(normal.PivotCol[K], static_cast<float>(col)) << "step " << K;
}

// Relative closeness for values known in closed form.
void ExpectClose(double actual, double expected, double relative, const char* what) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what;
}

StudentTable LoadedTable() {
  StudentTable table;
  LoadStudentTable(table);
  return table;
}

struct Fit {
  NormalSystem normal;
  FitResult result;
};

Fit FitAll(const DataSet& data) {
  Fit fit;
  BuildNormalEquations(data, fit.normal);
  EXPECT_EQ(InvertNormalMatrix(fit.normal, data.M + 1), Inversion::Done);
  SolveCoefficients(fit.normal, data.M + 1, fit.result);
  ComputeFitStatistics(data, fit.normal, LoadedTable(), fit.result);
  return fit;
}

// Uniform in [-1, 1), the same numbers on every machine.
double Uniform(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-52 - 1.0; }

const Pairs kWorkedPairs = {{1, 2}, {2, 3}, {3, 5}, {4, 4}};
const Pairs kQuadraticPairs = {{0, 1.1}, {1, 1.9}, {2, 5.2}, {3, 9.8}, {4, 17.1}};

// --- Normal equations ----------------------------------------------------

struct NormalCase {
  const char* name;
  Pairs pairs;
  int M;
  Matrix S;
  std::vector<double> B;
};

TEST(BuildNormalEquations, GivesThePowerSumsOfXAndTheXYSums) {
  const NormalCase cases[] = {
      {"worked example", kWorkedPairs, 1, {{4, 10}, {10, 30}}, {14, 39}},
      {"every x 0: 0^0 is 1, 0^e is 0", {{0, 1}, {0, 2}, {0, 3}}, 1, {{3, 0}, {0, 0}}, {6, 0}},
      {"every x 1", {{1, 1}, {1, 2}, {1, 4}}, 1, {{3, 3}, {3, 3}}, {7, 7}},
      {"negative x: odd powers negative",
       {{-2, 1}, {1, 3}, {-1, 2}},
       2,
       {{3, -2, 6}, {-2, 6, -8}, {6, -8, 18}},
       {6, -1, 9}},
  };
  for (const auto& c : cases) {
    NormalSystem normal;
    BuildNormalEquations(MakeData(c.pairs, c.M), normal);
    const int n = c.M + 1;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j)
        EXPECT_EQ(normal.S[i][j], c.S[i - 1][j - 1]) << c.name << " S(" << i << "," << j << ")";
      EXPECT_EQ(normal.B[i], c.B[i - 1]) << c.name << " B(" << i << ")";
    }
  }
}

TEST(BuildNormalEquations, APairAtXZeroAddsOnlyToTheFirstElements) {
  const Pairs pairs = {{0.5, -1.25}, {-3, 2.5}, {7, 0.75}};
  Pairs with_zero = pairs;
  with_zero.push_back({0, -6.5});
  NormalSystem before;
  NormalSystem after;
  BuildNormalEquations(MakeData(pairs, 3), before);
  BuildNormalEquations(MakeData(with_zero, 3), after);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(after.S[i][j], before.S[i][j] + (i == 1 && j == 1 ? 1 : 0)) << "S(" << i << "," << j << ")";
    }
    EXPECT_EQ(after.B[i], before.B[i] + (i == 1 ? -6.5 : 0)) << "B(" << i << ")";
  }
}

// Every S(i,j) summed on its own, k = 1..N, and every B(i) likewise.
NormalSystem ElementByElement(const DataSet& data) {
  NormalSystem normal;
  const int n = data.M + 1;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      normal.S[i][j] = 0;
      for (int k = 1; k <= data.N; ++k)
        normal.S[i][j] = normal.S[i][j] + Power(data.X[k], i + j - 2, Place::RunUnforeseen);
    }
  }
  for (int i = 1; i <= n; ++i) {
    normal.B[i] = 0;
    for (int k = 1; k <= data.N; ++k)
      normal.B[i] = normal.B[i] + Power(data.X[k], i - 1, Place::RunUnforeseen) * data.Y[k];
  }
  return normal;
}

TEST(BuildNormalEquations, SharedPowerSumsGiveTheBitsOfSummingEveryElementOnItsOwn) {
  std::mt19937_64 random(20240611);
  Pairs pairs;
  // Mantissas at random, magnitudes from 2^-8 to 2^5, both signs: the last
  // bits of the sums then depend on the order of the additions.
  for (int k = 0; k < DataSet::kCapacity; ++k) {
    const double x = std::ldexp(Uniform(random), static_cast<int>(random() % 14) - 8);
    pairs.push_back({x, 100 * Uniform(random)});
  }
  const DataSet data = MakeData(pairs, 10);
  NormalSystem normal;
  BuildNormalEquations(data, normal);
  const NormalSystem expected = ElementByElement(data);
  for (int i = 1; i <= 11; ++i) {
    for (int j = 1; j <= 11; ++j) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(normal.S[i][j]), std::bit_cast<std::uint64_t>(expected.S[i][j]))
          << "S(" << i << "," << j << ")";
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(normal.B[i]), std::bit_cast<std::uint64_t>(expected.B[i]))
        << "B(" << i << ")";
  }

  // The comparison can tell orders apart: the same pairs backwards give other bits.
  const Pairs backwards(pairs.rbegin(), pairs.rend());
  const NormalSystem reversed = ElementByElement(MakeData(backwards, 10));
  int differing = 0;
  for (int e = 1; e <= 11; ++e) differing += reversed.S[e][e] != expected.S[e][e];
  EXPECT_GT(differing, 0);
}

struct FaultCase {
  const char* name;
  Pairs pairs;
  int M;
  Place place;
};

// Pairs (1, 1) but for the given ones, numbered from 1.
Pairs Among(int count, const std::vector<std::pair<int, std::pair<double, double>>>& odd) {
  Pairs pairs(static_cast<std::size_t>(count), {1.0, 1.0});
  for (const auto& [k, pair] : odd) pairs[static_cast<std::size_t>(k - 1)] = pair;
  return pairs;
}

TEST(BuildNormalEquations, APowerSumOrProductBeyondTheDoubleRangeIsOverflow) {
  const FaultCase cases[] = {
      {"x^20", {{1, 1}, {1e16, 1}, {2, 1}}, 10, Place::NormalPower},
      {"sum of x^2", {{1e154, 1}, {1e154, 1}, {1, 1}}, 1, Place::NormalSumS},
      {"x * y", {{1, 1}, {1e10, 1e300}, {2, 1}}, 1, Place::NormalProductB},
      {"sum of y", {{1, 1e308}, {2, 1e308}, {3, 1}}, 1, Place::NormalSumB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NormalSystem normal;
    const DataSet data = MakeData(c.pairs, c.M);
    EXPECT_FATAL(BuildNormalEquations(data, normal), ErrorCode::Overflow, c.place);
  }
}

// Faults in several pairs, or several in one pair: the one reported is the
// first in the order of the operations, pair after pair, and within a pair
// its powers, their sums, then its products with y and their sums. The
// powers of several pairs are computed together, so a later pair's fault
// must not be reported before an earlier pair's.
TEST(BuildNormalEquations, TheFirstFaultInTheOrderOfTheOperationsIsTheOneReported) {
  const FaultCase cases[] = {
      // Pair 2 overflows the sum of x^20, pair 3 overflows x^20 itself.
      {"sum before a later power", {{1, 1}, {2.55e15, 1}, {2.55e15, 1}, {1e16, 1}, {1, 1}}, 10,
       Place::NormalSumS},
      // Pair 2 overflows x^20, pair 3 overflows the product x * y.
      {"power before a later product", {{1, 1}, {1e16, 1}, {1e10, 1e300}, {1, 1}}, 10, Place::NormalPower},
      // Pair 2 overflows the product, pair 3 the power.
      {"product before a later power", {{1, 1}, {1e10, 1e300}, {1e16, 1}, {1, 1}}, 10,
       Place::NormalProductB},
      // In the second group of pairs whose powers are computed together.
      {"the second group",
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {1e16, 1}, {1, 1}, {1, 1}, {1, 1}},
       10, Place::NormalPower},
      // Pair 5 overflows the product x * y, pair 7 overflows x^2.
      {"mid-group product before a later power", Among(12, {{5, {1e10, 1e300}}, {7, {1e200, 1}}}), 1,
       Place::NormalProductB},
      // Pair 4 overflows both x^2 and x * y.
      {"the power of a pair before its product", Among(12, {{4, {1e200, 1e200}}}), 1, Place::NormalPower},
      // Pair 6 overflows the sum of x^2 and its own product x^1 * y.
      {"the power sum of a pair before its product", Among(12, {{3, {1e154, 1}}, {6, {1e154, 1e308}}}), 1,
       Place::NormalSumS},
      // The sum of y overflows at the last pair.
      {"the last of 200 pairs", Among(200, {{1, {1, 1e308}}, {200, {1, 1e308}}}), 1, Place::NormalSumB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NormalSystem normal;
    const DataSet data = MakeData(c.pairs, c.M);
    EXPECT_FATAL(BuildNormalEquations(data, normal), ErrorCode::Overflow, c.place);
  }
}

// --- Inversion -----------------------------------------------------------

TEST(InvertNormalMatrix, WorkedExamplePivotsAtRow2Column2AndGivesTheInverse) {
  NormalSystem normal;
  BuildNormalEquations(MakeData(kWorkedPairs, 1), normal);
  ASSERT_EQ(InvertNormalMatrix(normal, 2), Inversion::Done);
  ExpectPivotRecords(normal, 1, 2, 2);
  ExpectPivotRecords(normal, 2, 2, 2);
  const Matrix inverse = {{1.5, -0.5}, {-0.5, 0.2}};
  // S is conditioned 80: errors of a few units of 1e-16, well within 1e-14.
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) ExpectClose(normal.S[i][j], inverse[i - 1][j - 1], 1e-14, "inverse");
  }
}

TEST(InvertNormalMatrix, InvertsRandomMatricesOfOrder1To11) {
  std::mt19937_64 random(7);
  int off_diagonal_pivots = 0;
  for (const bool symmetric : {false, true}) {
    for (int n = 1; n <= NormalSystem::kOrder; ++n) {
      SCOPED_TRACE(::testing::Message() << "order " << n << (symmetric ? " symmetric" : ""));
      Matrix A(n, std::vector<double>(n));
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) A[i][j] = symmetric && j < i ? A[j][i] : 10 * Uniform(random);
      }
      NormalSystem normal = SystemOf(A);
      ASSERT_EQ(InvertNormalMatrix(normal, n), Inversion::Done);
      // These matrices are conditioned below 500; Gauss-Jordan with full
      // pivoting leaves residuals of about n * 1.1e-16 times that.
      EXPECT_LT(DistanceFromIdentity(A, normal), 1e-12);
      ExpectMarksKept(normal, n);
      for (int K = 1; K <= n; ++K) off_diagonal_pivots += normal.PivotRow[K] != normal.PivotCol[K];
    }
  }
  EXPECT_GT(off_diagonal_pivots, 10);  // the exchanges were exercised
}

struct PivotCase {
  const char* name;
  Matrix A;
  int row;  // where step 1 finds its pivot
  int col;
};

TEST(InvertNormalMatrix, PivotsAnywhereInTheMatrixAndUndoesTheExchanges) {
  const PivotCase cases[] = {
      {"row K, another column", {{1, 2, 9}, {3, 1, 2}, {2, 4, 1}}, 1, 3},
      {"column K, another row", {{1, 2, 3}, {4, 1, 2}, {9, 4, 1}}, 3, 1},
      {"neither row nor column K", {{1, 2, 3}, {4, 1, 9}, {2, 4, 1}}, 2, 3},
      {"equal magnitudes: the last in the scan wins", {{5, 1, 2}, {1, -5, 3}, {2, 3, 1}}, 2, 2},
      {"equal magnitudes in one row", {{-7, 1, 7}, {1, 2, 3}, {2, 3, 1}}, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NormalSystem normal = SystemOf(c.A);
    ASSERT_EQ(InvertNormalMatrix(normal, 3), Inversion::Done);
    ExpectPivotRecords(normal, 1, c.row, c.col);
    // Small integer matrices, conditioned 6 to 24: residuals of a few 1e-16.
    EXPECT_LT(DistanceFromIdentity(c.A, normal), 1e-14);
    ExpectMarksKept(normal, 3);
  }
}

struct SingularCase {
  const char* name;
  Pairs pairs;
  int first_row;  // pivot records of step 1
  int first_col;
};

TEST(InvertNormalMatrix, AZeroPivotIsSingular) {
  const SingularCase cases[] = {
      {"every x 0", {{0, 1}, {0, 2}, {0, 3}}, 1, 1},
      {"every x 1: four equal elements, S(2,2) wins", {{1, 1}, {1, 2}, {1, 3}}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NormalSystem normal;
    normal.PivotRow.fill(9);
    normal.PivotCol.fill(9);
    BuildNormalEquations(MakeData(c.pairs, 1), normal);
    EXPECT_EQ(InvertNormalMatrix(normal, 2), Inversion::Singular);
    ExpectPivotRecords(normal, 1, c.first_row, c.first_col);
    // Step 2 has only zero candidates: S(2,2) is taken and the pivot is 0.
    ExpectPivotRecords(normal, 2, 2, 2);
    EXPECT_EQ(normal.Pivot, 0);
  }
}

TEST(InvertNormalMatrix, AQuotientOrReductionBeyondTheDoubleRangeIsOverflow) {
  NormalSystem tiny = SystemOf({{1e-310}});
  EXPECT_FATAL(InvertNormalMatrix(tiny, 1), ErrorCode::Overflow, Place::InvertPivot);
  NormalSystem huge = SystemOf({{1.7e308, 1.7e308}, {-1.7e308, 1.7e308}});
  EXPECT_FATAL(InvertNormalMatrix(huge, 2), ErrorCode::Overflow, Place::InvertReduction);
}

TEST(InvertNormalMatrix, AQuotientBeyondTheDoubleRangeInALaterStepIsReportedAtItsOperation) {
  // The first step divides by the element of greatest magnitude, so the
  // quotients of its column and row stay within 1; a later step's need not.
  const struct {
    const char* name;
    Matrix A;
    Place place;
  } cases[] = {
      {"column K", {{1e-300, 1e200, -1e-300}, {1e-200, 1e300, 1e-200}, {-1e300, 0, -1e300}}, Place::InvertColumnK},
      {"row K", {{1e300, 1e-300, 1e-200}, {1e200, 0.5, 1e-300}, {0.5, -1, 0}}, Place::InvertRowK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NormalSystem normal = SystemOf(c.A);
    EXPECT_FATAL(InvertNormalMatrix(normal, 3), ErrorCode::Overflow, c.place);
  }
}

// --- Coefficients --------------------------------------------------------

TEST(SolveCoefficients, WorkedExampleGivesInterceptAndSlope) {
  NormalSystem normal;
  BuildNormalEquations(MakeData(kWorkedPairs, 1), normal);
  ASSERT_EQ(InvertNormalMatrix(normal, 2), Inversion::Done);
  FitResult fit;
  SolveCoefficients(normal, 2, fit);
  // C(1) = 1.5 * 14 - 0.5 * 39 cancels 21 down to 1.5: the last bits of the
  // inverse grow 14 times.
  ExpectClose(fit.C[1], 1.5, 1e-14, "C(1)");
  ExpectClose(fit.C[2], 0.8, 1e-14, "C(2)");
}

TEST(SolveCoefficients, SumsEachRowFromZeroInAscendingColumns) {
  NormalSystem normal = SystemOf({{1, 1, 1}, {0, 0, 0}, {0, 0, 0}});
  normal.B = {0, 1, 1e16, -1e16};
  FitResult fit;
  fit.C.fill(5);
  SolveCoefficients(normal, 3, fit);
  // (1 + 1e16) rounds to 1e16 before -1e16 is added; any other order gives 1.
  EXPECT_EQ(fit.C[1], 0);
  EXPECT_EQ(fit.C[2], 0);
  EXPECT_EQ(fit.C[3], 0);
}

TEST(SolveCoefficients, AProductOrSumBeyondTheDoubleRangeIsOverflow) {
  NormalSystem product = SystemOf({{1e200}});
  product.B[1] = 1e200;
  FitResult fit;
  EXPECT_FATAL(SolveCoefficients(product, 1, fit), ErrorCode::Overflow, Place::SolveProduct);
  NormalSystem sum = SystemOf({{1, 1}, {1, 1}});
  sum.B = {0, 1e308, 1e308};
  EXPECT_FATAL(SolveCoefficients(sum, 2, fit), ErrorCode::Overflow, Place::SolveSum);
}

// --- Fit statistics ------------------------------------------------------

TEST(ComputeFitStatistics, WorkedExampleOfAStraightLine) {
  const FitResult fit = FitAll(MakeData(kWorkedPairs, 1)).result;
  EXPECT_EQ(fit.YMean, 3.5);
  EXPECT_EQ(fit.SST, 5);
  EXPECT_EQ(fit.TValue, 3.182f);  // N = 4: 3 degrees of freedom
  // S is conditioned 80 and SSR cancels from 52.2 down to 3.2, so the
  // results carry errors of up to about 80 * 16 * 1.1e-16 = 1.4e-13.
  ExpectClose(fit.SSR, 3.2, 2e-13, "SSR");
  ExpectClose(fit.R2, 0.64, 2e-13, "R2");
  ExpectClose(fit.S2, 0.9, 2e-13, "S2");
  ExpectClose(fit.E[1], std::sqrt(1.5 * 0.9) * 3.182f, 2e-13, "E(1)");
  ExpectClose(fit.E[2], std::sqrt(0.2 * 0.9) * 3.182f, 2e-13, "E(2)");
  ExpectClose(fit.F, 3.2 / 0.9, 2e-13, "F");
  // The rounded values of the analysis report.
  EXPECT_NEAR(fit.E[1], 3.6971, 5e-5);
  EXPECT_NEAR(fit.E[2], 1.3500, 5e-5);
  EXPECT_NEAR(fit.F, 3.5556, 5e-5);
}

TEST(ComputeFitStatistics, WorkedExampleOfAParabola) {
  const FitResult fit = FitAll(MakeData(kQuadraticPairs, 2)).result;
  // Exact values of the least-squares problem, worked in rational arithmetic.
  // S is conditioned about 1e3, which bounds the coefficients' errors near
  // 1e-13. SSR carries absolute errors of about |B| * |dC|, 1e-12, and S2 is
  // SST - SSR, 174 cancelling to 0.1: relative 1e-11 for S2 and what follows.
  const double C[] = {1.082857142857143, -0.09571428571428571, 1.0214285714285714};
  const double root[] = {0.21104211785850729, 0.24999591833402696, 0.059931934181151517};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(fit.C[i], C[i - 1], 1e-13) << "C(" << i << ")";
    ExpectClose(fit.E[i], root[i - 1] * 2.776f, 5e-11, "E");
  }
  EXPECT_EQ(fit.TValue, 2.776f);
  ExpectClose(fit.R2, 0.99942169751494225, 1e-13, "R2");
  ExpectClose(fit.S2, 0.050285714285714288, 5e-11, "S2");
  ExpectClose(fit.F, 1728.1988636363637, 5e-11, "F");
  // The rounded values of the analysis report.
  EXPECT_NEAR(fit.E[1], 0.58585, 5e-6);
  EXPECT_NEAR(fit.F, 1728.2, 0.05);
}

TEST(ComputeFitStatistics, TheOrderOfTheOperationsFixesEveryBit) {
  // Every value of the parabola as the prescribed order of operations gives
  // it in double precision, worked out apart from the program.
  const Fit fit = FitAll(MakeData(kQuadraticPairs, 2));
  const double inverse[3][3] = {{0x1.c57c57c57c58ap-1, -0x1.8af8af8af8b11p-1, 0x1.24924924924aap-3},
                                {-0x1.8af8af8af8b09p-1, 0x1.3e2be2be2be3bp+0, -0x1.24924924924a1p-2},
                                {0x1.24924924924a2p-3, -0x1.24924924924a0p-2, 0x1.24924924924a0p-4}};
  const double C[] = {0x1.1536202ecfba0p+0, -0x1.880bb3ee72000p-4, 0x1.057c57c57c580p+0};
  const double E[] = {0x1.2bf4ea19b780ep-1, 0x1.63527bcdf58dcp-1, 0x1.54ba586c9ce2bp-3};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(fit.normal.S[i][j], inverse[i - 1][j - 1]) << "S(" << i << "," << j << ")";
    EXPECT_EQ(fit.result.C[i], C[i - 1]) << "C(" << i << ")";
    EXPECT_EQ(fit.result.E[i], E[i - 1]) << "E(" << i << ")";
  }
  EXPECT_EQ(fit.result.SSR, 0x1.5b9d6747184aap+7);
  EXPECT_EQ(fit.result.SST, 0x1.5bd0e56041894p+7);
  EXPECT_EQ(fit.result.YMean, 0x1.c147ae147ae15p+2);
  EXPECT_EQ(fit.result.R2, 0x1.ffb433637aa05p-1);
  EXPECT_EQ(fit.result.S2, 0x1.9bf0c949f5000p-5);
  EXPECT_EQ(fit.result.F, 0x1.b00cba2e9cb4fp+10);
}

struct StatsFaultCase {
  const char* name;
  DataSet data;
  NormalSystem normal;
  std::vector<double> C;
  ErrorCode code;
  Place place;
};

// A fit handed to the statistics as Build, Invert and Solve would leave it.
StatsFaultCase Handed(const char* name, const Pairs& pairs, int M, std::vector<double> B, std::vector<double> diagonal,
                      std::vector<double> C, ErrorCode code, Place place) {
  StatsFaultCase c{name, MakeData(pairs, M), {}, std::move(C), code, place};
  for (std::size_t i = 0; i < B.size(); ++i) c.normal.B[i + 1] = B[i];
  for (std::size_t i = 0; i < diagonal.size(); ++i) c.normal.S[i + 1][i + 1] = diagonal[i];
  return c;
}

TEST(ComputeFitStatistics, ImpossibleDivisionsAndRootsEndTheRun) {
  const Pairs level = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};
  const Pairs line = {{1, 1}, {2, 2}, {4, 4}};
  const StatsFaultCase cases[] = {
      Handed("SST = 0, SSR not 0", level, 1, {12, 30}, {1, 1}, {3, 0.5}, ErrorCode::DivisionByZero, Place::StatsR2),
      Handed("SST = 0, SSR = 0", level, 1, {12, 30}, {1, 1}, {3, 0}, ErrorCode::Overflow, Place::StatsR2),
      Handed("S2 = 0, SSR not 0", line, 1, {7, 21}, {1, 1}, {0, 1}, ErrorCode::DivisionByZero, Place::StatsF),
      Handed("negative S(i,i) times S2", kWorkedPairs, 1, {14, 39}, {1.5, -1e-20}, {1.5, 0.8},
             ErrorCode::IllegalFunctionCall, Place::StatsRoot),
      Handed("no degrees of freedom", {{1, 2}, {2, 3}}, 1, {5, 8}, {1, 1}, {1, 2}, ErrorCode::DivisionByZero,
             Place::StatsS2),
      Handed("N - M beyond 16 bits", {{1, 2}, {2, 3}}, -32767, {}, {}, {}, ErrorCode::Overflow,
             Place::StatsDegreesOfFreedom),
      Handed("y^2 beyond the double range", {{1, 1e200}, {2, 1}, {3, 1}}, 1, {0, 0}, {1, 1}, {0, 0},
             ErrorCode::Overflow, Place::StatsSquare),
      // Pair 4 overflows the sum of the squares before pair 5 overflows its square.
      Handed("a sum of y^2 before a later square", {{1, 1}, {2, 1e154}, {3, 1}, {4, 1e154}, {5, 1e200}}, 1,
             {0, 0}, {1, 1}, {0, 0}, ErrorCode::Overflow, Place::StatsSums),
  };
  const StudentTable table = LoadedTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FitResult fit;
    for (std::size_t i = 0; i < c.C.size(); ++i) fit.C[i + 1] = c.C[i];
    EXPECT_FATAL(ComputeFitStatistics(c.data, c.normal, table, fit), c.code, c.place);
  }
}

// The same faults reached from the pairs themselves.
TEST(ComputeFitStatistics, LevelPairsAndAnExactFitEndTheRun) {
  struct Case {
    const char* name;
    Pairs pairs;
    ErrorCode code;
    Place place;
  };
  const Case cases[] = {
      // The inverse is diag(1/3, 1/2) and C = (3, 0) exactly: SSR = SST = 0.
      {"every y 3", {{-1, 3}, {0, 3}, {1, 3}}, ErrorCode::Overflow, Place::StatsR2},
      // C = (0, 1) exactly, so SSR and SST agree to the last bit.
      {"through every point", {{-1, -1}, {0, 0}, {1, 1}}, ErrorCode::DivisionByZero, Place::StatsF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataSet data = MakeData(c.pairs, 1);
    EXPECT_FATAL(FitAll(data), c.code, c.place);
  }
}

}  // namespace
}  // namespace plinar
