#include "regression/student_t.h"

#include <cfloat>
#include <cstddef>
#include <string_view>

#include "runtime/fatal_error.h"
#include "runtime/number_syntax.h"

namespace plinar {

// The interpolations below must give the same single-precision bits on every
// machine, which needs float operations evaluated in float.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace {

constexpr int kValues = 35;

// Upper 2.5 % points of Student's t for 1..30 degrees of freedom, then 40,
// 50, 60, 80 and 100.
constexpr std::string_view kStudentList =
    "12.71,4.303,3.182,2.776,2.571,2.447,2.365,2.306,2.262,2.228,"
    "2.201,2.179,2.16,2.145,2.131,2.12,2.11,2.101,2.093,2.086,"
    "2.08,2.074,2.069,2.064,2.06,2.056,2.052,2.048,2.045,2.042,"
    "2.021,2.009,2,1.99,1.984";

// The straight line df * slope + intercept, each operation rounded to single.
float OnLine(int df, float slope, float intercept) {
  const float rise = static_cast<float>(df) * slope;
  return rise + intercept;
}

}  // namespace

void LoadStudentTable(StudentTable& table) {
  table.T[0] = 0;
  std::size_t pos = 0;
  for (int i = 1; i <= kValues; ++i) {
    const ScannedNumber item = ScanNumber(kStudentList, pos, NumberKind::Single);
    table.T[i] = static_cast<float>(item.value);
    pos = item.end + 1;  // past the comma
  }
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
