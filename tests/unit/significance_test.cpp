// The verdict of the analysis report: with one residual degree of freedom
// only the bar of 240 counts, from two on the bar is 20; both are strict.
#include <gtest/gtest.h>

#include <cmath>

#include "regression/analysis_report.h"

namespace plinar {
namespace {

TEST(FitIsSignificant, BothSidesOfEachBar) {
  const struct {
    double F;
    int residual_degrees;
    bool significant;
  } kCases[] = {
      {240, 1, false},
      {std::nextafter(240.0, 300.0), 1, true},
      {100, 1, false},
      {241, 1, true},
      {21, 1, false},
      {20, 2, false},
      {std::nextafter(20.0, 30.0), 2, true},
      {std::nextafter(20.0, 0.0), 2, false},
      {21, 2, true},
      {20, 189, false},
      {20.5, 189, true},
      {240, 2, true},
      {0, 5, false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FitIsSignificant(c.F, c.residual_degrees), c.significant)
        << "F = " << c.F << " with " << c.residual_degrees << " residual degrees";
}

}  // namespace
}  // namespace plinar
