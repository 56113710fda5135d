// Loading the Student t table and reading t for a number of pairs.
#pragma once
#include <cstdint>

#include "records/student_table.h"

namespace plinar {

// Fills T(1..35) from the built-in list.
void LoadStudentTable(StudentTable& table);

// The t value for N - 1 degrees of freedom.
float LookUpStudentT(const StudentTable& table, std::int16_t N);

}  // namespace plinar
