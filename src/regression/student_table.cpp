#include "regression/student_t.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "runtime/fatal_error.h"

namespace plinar {

// The interpolations below must give the same single-precision bits on every
// machine, which needs float operations evaluated in float.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace {

// Upper 2.5 % points of Student's t for 1..30 degrees of freedom, then 40,
// 50, 60, 80 and 100, each the single-precision number nearest its decimal.
constexpr float kStudentList[] = {
    12.71f, 4.303f, 3.182f, 2.776f, 2.571f, 2.447f, 2.365f, 2.306f, 2.262f, 2.228f,
    2.201f, 2.179f, 2.16f,  2.145f, 2.131f, 2.12f,  2.11f,  2.101f, 2.093f, 2.086f,
    2.08f,  2.074f, 2.069f, 2.064f, 2.06f,  2.056f, 2.052f, 2.048f, 2.045f, 2.042f,
    2.021f, 2.009f, 2.0f,   1.99f,  1.984f,
};

// The straight line df * slope + intercept, each operation rounded to single.
float OnLine(int df, float slope, float intercept) {
  const float rise = static_cast<float>(df) * slope;
  return rise + intercept;
}

}  // namespace

void LoadStudentTable(StudentTable& table) {
  static_assert(std::size(kStudentList) + 1 == std::tuple_size_v<decltype(table.T)>);
  table.T[0] = 0;
  std::copy(std::begin(kStudentList), std::end(kStudentList), table.T.begin() + 1);
}

float LookUpStudentT(const StudentTable& table, std::int16_t N) {
  const auto& T = table.T;
  // No position of the table answers fewer than 0 degrees of freedom.
  if (N < 1) FatalError(ErrorCode::IllegalFunctionCall, Place::StudentT);
  const int df = N - 1;
  if (N <= 31) return T[N - 1];
  switch (N) {
    case 41:
      return T[31];
    case 51:
      return T[32];
    case 61:
      return T[33];
    case 81:
      return T[34];
    case 101:
      return T[35];
    default:
      break;
  }
  if (N <= 60) {
    // Between the decade rows d0 and d1 around df, at positions d/10 + 27.
    const int q = (N - 1) / 10;
    const int d0 = 10 * q;
    const int d1 = d0 + 10;
    const float t0 = T[(d0 + 270) / 10];
    const float t1 = T[(d1 + 270) / 10];
    const float rise = t1 - t0;
    const float slope = rise / static_cast<float>(d1 - d0);
    const float drop = slope * static_cast<float>(d0);
    const float intercept = t0 - drop;
    return OnLine(df, slope, intercept);
  }
  // Straight lines through the table values for df 60, 80 and 100 and on.
  if (N <= 80) return OnLine(df, -0.0005f, 2.03f);
  if (N <= 100) return OnLine(df, -0.0003f, 2.014f);
  return OnLine(df, -0.00012f, 1.996f);
}

}  // namespace plinar
