// Accuracy of the whole fit on public reference data sets with certified
// results (NIST StRD, polynomial class).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "regression/least_squares.h"

namespace plinar {
namespace {

// One "x y" pair a line; lines starting with "#" are comments.
DataSet LoadPairs(const std::string& name, int M) {
  const std::string path = std::string(PLINAR_FIXTURE_DIR) + "/nist/" + name;
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot open " << path;
  DataSet data;
  data.M = static_cast<std::int16_t>(M);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++data.N;
    std::istringstream(line) >> data.X[data.N] >> data.Y[data.N];
  }
  return data;
}

double RelativeError(double actual, double certified) { return std::fabs(actual - certified) / std::fabs(certified); }

struct Certified {
  const char* file;
  int M;
  int N;
  std::vector<double> C;
  // The normal equations keep fewer digits the worse the data are
  // conditioned; each bound leaves one digit of room over what they keep on
  // these data. A fault of the elimination is wrong in the first digits.
  double coefficient_tolerance;
};

TEST(CertifiedData, CoefficientsAgreeWithTheCertifiedValues) {
  const Certified sets[] = {
      {"norris.txt", 1, 36, {-0.262323073774029, 1.00211681802045}, 1e-12},
      {"pontius.txt", 2, 40, {0.673565789473684e-03, 0.732059160401003e-06, -0.316081871345029e-14}, 1e-10},
      // x^10 reaches 1e13 beside 21 pairs: S is conditioned 5e13.
      {"wampler1.txt", 5, 21, {1, 1, 1, 1, 1, 1}, 1e-5},
      {"wampler2.txt", 5, 21, {1, 0.1, 0.01, 0.001, 0.0001, 0.00001}, 1e-8},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.file);
    const DataSet data = LoadPairs(set.file, set.M);
    ASSERT_EQ(data.N, set.N);
    NormalSystem normal;
    BuildNormalEquations(data, normal);
    ASSERT_EQ(InvertNormalMatrix(normal, set.M + 1), Inversion::Done);
    FitResult fit;
    SolveCoefficients(normal, set.M + 1, fit);
    for (int i = 1; i <= set.M + 1; ++i) {
      EXPECT_LT(RelativeError(fit.C[i], set.C[i - 1]), set.coefficient_tolerance) << "C(" << i << ")";
    }
  }
}

struct CertifiedStatistics {
  const char* file;
  int M;
  double R2;
  double residual_deviation;               // the square root of S2
  std::vector<double> standard_deviation;  // of each coefficient: E(i) / TValue
  // S2 is SST - SSR, which loses the digits of 1 - R2 to cancellation.
  double tolerance;
};

TEST(CertifiedData, StatisticsAgreeWithTheCertifiedValues) {
  const CertifiedStatistics sets[] = {
      // 1 - R2 = 6e-6
      {"norris.txt", 1, 0.999993745883712, 0.884796396144373, {0.232818234301152, 0.429796848199937e-03}, 1e-9},
      // 1 - R2 = 1e-7
      {"pontius.txt",
       2,
       0.999999900178537,
       0.205177424076185e-03,
       {0.107938612033077e-03, 0.157817399981659e-09, 0.486652849992036e-16},
       1e-6},
  };
  StudentTable table;
  LoadStudentTable(table);
  for (const auto& set : sets) {
    SCOPED_TRACE(set.file);
    const DataSet data = LoadPairs(set.file, set.M);
    NormalSystem normal;
    BuildNormalEquations(data, normal);
    ASSERT_EQ(InvertNormalMatrix(normal, set.M + 1), Inversion::Done);
    FitResult fit;
    SolveCoefficients(normal, set.M + 1, fit);
    ComputeFitStatistics(data, normal, table, fit);
    EXPECT_LT(RelativeError(fit.R2, set.R2), 1e-12);
    EXPECT_LT(RelativeError(std::sqrt(fit.S2), set.residual_deviation), set.tolerance);
    for (int i = 1; i <= set.M + 1; ++i) {
      EXPECT_LT(RelativeError(fit.E[i] / fit.TValue, set.standard_deviation[i - 1]), set.tolerance) << "E(" << i << ")";
    }
  }
}

}  // namespace
}  // namespace plinar
