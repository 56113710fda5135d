// The upper 2.5 % points of Student's t, built into the program.
#pragma once
#include <array>
#include <cstdint>

namespace plinar {

struct StudentTable {
  // T(1..30): 1 to 30 degrees of freedom; T(31..35): 40, 50, 60, 80, 100.
  std::array<float, 36> T{};
};

// Fills T(1..35) from the built-in list.
void LoadStudentTable(StudentTable& table);

// The t value for N - 1 degrees of freedom.
float LookUpStudentT(const StudentTable& table, std::int16_t N);

}  // namespace plinar
