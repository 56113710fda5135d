// The normal equations are built with the powers of several pairs side by
// side, and the sums and the elimination steps are checked as they end, not
// operation by operation; the computation of a run must keep every bit, and
// every fault place, of building them pair after pair and inverting them
// with every operation checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "reference_fit.h"
#include "regression/least_squares.h"
#include "regression/student_t.h"

namespace plinar {
namespace {

using reference::FirstDifference;
using reference::FitOutcome;
using reference::RunFit;

StudentTable LoadedTable() {
  StudentTable table;
  LoadStudentTable(table);
  return table;
}

// Both computations of the data; they must agree to the last bit.
FitOutcome ExpectSameOutcome(const DataSet& data) {
  const StudentTable table = LoadedTable();
  const FitOutcome program = RunFit(data, table, BuildNormalEquations, InvertNormalMatrix);
  const FitOutcome pairwise =
      RunFit(data, table, reference::NormalEquationsPairByPair, reference::InvertStepByStep);
  EXPECT_EQ(FirstDifference(program, pairwise), "") << "N = " << data.N << ", M = " << data.M;
  return program;
}

TEST(FitAgainstPairByPair, TheBenchmarkDataGiveTheSameBits) {
  for (const auto& [n, degree] : {std::pair{200, 10}, std::pair{200, 1}, std::pair{20, 3}}) {
    const FitOutcome outcome = ExpectSameOutcome(reference::BenchmarkData(n, degree));
    EXPECT_FALSE(outcome.fault.has_value());
    EXPECT_FALSE(outcome.singular);
  }
}

// Every count of pairs around the groups the powers are computed in, every
// degree, and magnitudes from tiny to near overflow.
TEST(FitAgainstPairByPair, RandomDataSetsGiveTheSameBitsAndFaults) {
  std::mt19937_64 random(8);
  std::uniform_int_distribution<int> scale(-40, 40);
  std::uniform_real_distribution<double> unit(-1, 1);
  int faults = 0;
  for (int trial = 0; trial < 600; ++trial) {
    DataSet data;
    data.M = static_cast<std::int16_t>(1 + trial % DataSet::kHighestDegree);
    data.N = static_cast<std::int16_t>(data.M + 2 + (trial * 7) % (DataSet::kCapacity - data.M - 1));
    const int x_scale = trial % 3 == 0 ? scale(random) * 2 : 0;
    for (int k = 1; k <= data.N; ++k) {
      data.X[k] = std::ldexp(unit(random), x_scale);
      data.Y[k] = std::ldexp(unit(random), scale(random) * 6);
    }
    if (ExpectSameOutcome(data).fault) ++faults;
  }
  // The magnitudes must reach the faults too, or half the comparison is idle.
  EXPECT_GT(faults, 20);
}

// Pairs (1, 1) but for the given ones, numbered from 1.
std::vector<std::pair<double, double>> Among(int count,
                                             const std::vector<std::pair<int, std::pair<double, double>>>& odd) {
  std::vector<std::pair<double, double>> pairs(static_cast<std::size_t>(count), {1.0, 1.0});
  for (const auto& [k, pair] : odd) pairs[static_cast<std::size_t>(k - 1)] = pair;
  return pairs;
}

// Faults in pairs that share one group of powers, or one run of sums: the
// one reported is the first in the order of the operations of the
// pair-by-pair way.
TEST(FitAgainstPairByPair, TheFirstFaultOfAGroupIsTheOneReported) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> pairs;
    int M;
    Place place;
  };
  const Case cases[] = {
      // Pair 2 overflows the sum of x^20, pair 3 overflows x^20 itself.
      {"sum before a later power", {{1, 1}, {2.55e15, 1}, {2.55e15, 1}, {1e16, 1}, {1, 1}}, 10,
       Place::NormalSumS},
      // Pair 2 overflows x^20, pair 3 overflows the product x * y.
      {"power before a later product", {{1, 1}, {1e16, 1}, {1e10, 1e300}, {1, 1}}, 10, Place::NormalPower},
      // Pair 2 overflows the product, pair 3 the power.
      {"product before a later power", {{1, 1}, {1e10, 1e300}, {1e16, 1}, {1, 1}}, 10,
       Place::NormalProductB},
      // In the second group: pairs 1 to 8 are fine.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data;
    data.M = static_cast<std::int16_t>(c.M);
    data.N = static_cast<std::int16_t>(c.pairs.size());
    for (std::size_t k = 0; k < c.pairs.size(); ++k) {
      data.X[k + 1] = c.pairs[k].first;
      data.Y[k + 1] = c.pairs[k].second;
    }
    const FitOutcome outcome = ExpectSameOutcome(data);
    ASSERT_TRUE(outcome.fault.has_value());
    EXPECT_EQ(outcome.fault->code, ErrorCode::Overflow);
    EXPECT_EQ(outcome.fault->place, c.place);
  }
}

// Matrices of order 1 to 11 scaled row by row and column by column from
// 2^-spread to 2^spread: near 1 they invert, farther out the quotients and
// reductions of every kind of step leave the double range.
TEST(InversionAgainstStepByStep, RandomMatricesGiveTheSameBitsAndFaults) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  const int spreads[] = {0, 300, 600};
  std::map<Place, int> faults;
  int done = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 1 + trial % NormalSystem::kOrder;
    std::uniform_int_distribution<int> scale(-spreads[trial % 3], spreads[trial % 3]);
    int row_scale[NormalSystem::kOrder + 1];
    int column_scale[NormalSystem::kOrder + 1];
    for (int i = 1; i <= n; ++i) {
      row_scale[i] = scale(random);
      column_scale[i] = scale(random);
    }
    FitOutcome program;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        program.normal.S[i][j] = random() % 5 == 0 ? 0.0 : std::ldexp(unit(random), row_scale[i] + column_scale[j]);
      }
    }
    FitOutcome first_way = program;
    const auto invert = [n](FitOutcome& outcome, reference::Inverse way) {
      try {
        outcome.singular = way(outcome.normal, n) == Inversion::Singular;
      } catch (const FatalErrorSignal& fault) {
        outcome.fault = fault;
      }
    };
    invert(program, InvertNormalMatrix);
    invert(first_way, reference::InvertStepByStep);
    ASSERT_EQ(FirstDifference(program, first_way), "") << "trial " << trial << ", n = " << n;
    if (program.fault) ++faults[program.fault->place];
    if (!program.fault && !program.singular) ++done;
  }
  // Every kind of fault must be reached, and whole inversions too, or part
  // of the comparison is idle.
  for (Place place : {Place::InvertColumnK, Place::InvertReduction, Place::InvertRowK, Place::InvertPivot}) {
    EXPECT_GE(faults[place], 5) << "place " << static_cast<std::uint32_t>(place);
  }
  EXPECT_GE(done, 1000);
}

}  // namespace
}  // namespace plinar
