// The text of a number: its sign position, its digits rounded half up, and
// the choice between the plain and the exponent form.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "runtime/number_text.h"
#include "case_name.h"

namespace plinar {
namespace {

struct Case {
  double value;
  NumberKind kind;
  const char* text;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << std::hexfloat << c.value << " -> \"" << c.text << '"';
}

class NumberTextCase : public testing::TestWithParam<Case> {};

TEST_P(NumberTextCase, IsWrittenSoWithoutTheTrailingBlank) {
  EXPECT_EQ(NumberText(GetParam().value, GetParam().kind), GetParam().text);
}

constexpr NumberKind kInteger = NumberKind::Integer;
constexpr NumberKind kSingle = NumberKind::Single;
constexpr NumberKind kDouble = NumberKind::Double;

// Singles reach the number text widened to double, as the program stores them.
double Single(float value) { return value; }

INSTANTIATE_TEST_SUITE_P(WorkedExamples, NumberTextCase, testing::Values(
    Case{1, kInteger, " 1"},
    Case{-32768, kInteger, "-32768"},
    Case{Single(-2.5f), kSingle, "-2.5"},
    Case{Single(0.001f), kSingle, " .001"},
    Case{Single(1234567.0f), kSingle, " 1234567"},
    Case{Single(12345678.0f), kSingle, " 1.234568E+07"},
    Case{Single(10000000.0f), kSingle, " 1E+07"},
    Case{Single(0.0000001f), kSingle, " .0000001"},
    Case{Single(0.00000015f), kSingle, " 1.5E-07"},
    Case{Single(0.0123456789f), kSingle, " 1.234568E-02"},
    Case{Single(1.0f / 3.0f), kSingle, " .3333333"},
    Case{Single(2.0f / 3.0f), kSingle, " .6666667"},
    Case{1.0 / 3.0, kDouble, " .3333333333333333"},
    Case{2.0 / 3.0, kDouble, " .6666666666666666"},
    Case{0.1, kDouble, " .1"},
    Case{-0.5, kDouble, "-.5"},
    Case{0, kDouble, " 0"},
    Case{100, kDouble, " 100"},
    Case{1e15, kDouble, " 1000000000000000"},
    Case{1e16, kDouble, " 1D+16"},
    Case{1e-16, kDouble, " .0000000000000001"},
    Case{1e-17, kDouble, " 1D-17"},
    Case{123456789012345678.0, kDouble, " 1.234567890123457D+17"},
    Case{1e100, kDouble, " 1D+100"}),
                         test_names::NameFrom<&Case::text>());

INSTANTIATE_TEST_SUITE_P(Rounding, NumberTextCase, testing::Values(
    // A tie at the 17th digit goes up (half-even would keep ...456).
    Case{1234567890123456.5, kDouble, " 1234567890123457"},
    // Exactly ...7|4999996...: the digits are cut from the exact expansion,
    // not from a 17-digit rounding of it, which would end in ...228.
    Case{0.26684495100232275, kDouble, " .2668449510023227"},
    // The 16 digits 1234567500000000 are rounded again to 7: .1234568, where
    // one rounding of the exact value gives .1234567.
    Case{0.12345674999999999, kSingle, " .1234568"},
    Case{0.1234567499999999, kSingle, " .1234567"},
    // A tie at the 8th digit goes up, for either sign.
    Case{Single(1234568.5f), kSingle, " 1234569"},
    Case{Single(-1234568.5f), kSingle, "-1234569"},
    // 99999.99609375 rounds up through all its nines.
    Case{Single(99999.99609375f), kSingle, " 100000"},
    Case{-0.0, kDouble, " 0"}),
                         test_names::NameFrom<&Case::text>());

INSTANTIATE_TEST_SUITE_P(Forms, NumberTextCase, testing::Values(
    Case{-12.75, kDouble, "-12.75"},
    Case{Single(-0.001f), kSingle, "-.001"},
    Case{Single(-12345678.0f), kSingle, "-1.234568E+07"},
    Case{Single(3.4028235e38f), kSingle, " 3.402823E+38"},
    Case{-1.5e-300, kDouble, "-1.5D-300"},
    Case{-1e-100, kDouble, "-1D-100"},
    Case{1.7976931348623157e308, kDouble, " 1.797693134862316D+308"},
    // The smallest double has 751 significant digits.
    Case{std::ldexp(1.0, -1074), kDouble, " 4.940656458412465D-324"}),
                         test_names::NameFrom<&Case::text>());

}  // namespace
}  // namespace plinar
