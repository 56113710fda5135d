// The coefficients and statistics of the last fit, and the y range of the
// last graph.
#pragma once
#include <array>

namespace plinar {

struct FitResult {
  // Subscripts 0..11 and 0..21, as the program dimensions them; 1..M+1 are used.
  static constexpr int kCoefficientSlots = 12;
  static constexpr int kHalfWidthSlots = 22;
  std::array<double, kCoefficientSlots> C{};  // C(i) multiplies x^(i-1)
  std::array<double, kHalfWidthSlots> E{};    // half-width of the confidence interval of C(i)
  double SSR = 0;
  double SST = 0;
  double YMean = 0;
  double R2 = 0;
  double S2 = 0;
  double F = 0;
  float TValue = 0;
  double YMAX = 0;  // written only by the graph
  double YMIN = 0;
};

}  // namespace plinar
