// The normal equations of the least-squares fit, inverted in place.
#pragma once
#include <array>

#include "records/data_set.h"

namespace plinar {

struct NormalSystem {
  static constexpr int kOrder = DataSet::kHighestDegree + 1;  // one coefficient more than the degree
  // Subscripts 0..11; rows and columns 1..M+1 are used.
  std::array<std::array<double, kOrder + 1>, kOrder + 1> S{};
  std::array<double, kOrder + 1> B{};
  // Row and column of the pivot of each elimination step, as single values;
  // subscripts 0..21, as the program dimensions them.
  static constexpr int kPivotSlots = 22;
  std::array<float, kPivotSlots> PivotRow{};
  std::array<float, kPivotSlots> PivotCol{};
  double Pivot = 0;
};

}  // namespace plinar
