// The upper 2.5 % points of Student's t, built into the program.
#pragma once
#include <array>

namespace plinar {

struct StudentTable {
  // T(1..30): 1 to 30 degrees of freedom; T(31..35): 40, 50, 60, 80, 100.
  std::array<float, 36> T{};
};

}  // namespace plinar
