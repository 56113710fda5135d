// The normal equations are built with the powers of several pairs side by
// side; the computation of a run must keep every bit, and every fault place,
// of building them pair after pair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
  const FitOutcome program = RunFit(data, table, BuildNormalEquations);
  const FitOutcome pairwise = RunFit(data, table, reference::NormalEquationsPairByPair);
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

// Faults in pairs that share one group of powers: the one reported is the
// first in the order of the operations of the pair-by-pair way.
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

}  // namespace
}  // namespace plinar
