// The transforms of a column and the logarithm and power they are built on.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "expect_fatal.h"
#include "runtime/arithmetic.h"
#include "transform/transforms.h"

namespace plinar {
namespace {

// The place handed to the direct calls of NaturalLog and RealPower; the failing cases expect it
// back, so both must report their caller's place.
constexpr Place kHere = Place::RunUnforeseen;

TEST(NaturalLog, OfAValue0OrBelowIsAnIllegalFunctionCall) {
  EXPECT_EQ(NaturalLog(1, kHere), 0);
  EXPECT_EQ(NaturalLog(DBL_MAX, kHere), 709.782712893384);
  // 4.9e-324 reads as the least subnormal, 2^-1074, whose logarithm is -1074 ln 2, about -744.44:
  // subnormals are valid input.
  EXPECT_EQ(NaturalLog(4.9e-324, kHere), -744.4400719213812);
  // -0.0 stands beside 0.0 because a test of the sign bit and a comparison with 0 would treat them
  // differently.
  for (double v : {0.0, -0.0, -1e-300, -5.0}) {
    SCOPED_TRACE(v);
    EXPECT_FATAL(NaturalLog(v, kHere), ErrorCode::IllegalFunctionCall, kHere);
  }
}

// A zero exponent wins over a zero base, so 0^0 is 1. A negative base needs a whole exponent,
// whose parity gives the sign: 1e30 is an even whole number, so (-1)^1e30 is 1. A result too small
// for a double is 0 and no failure, as with 1e-200 squared.
TEST(RealPower, ZeroExponentsZeroBasesAndNegativeBases) {
  const struct {
    double v, n, expected;
  } cases[] = {
      {0, 0, 1},       {-7.5, 0, 1},      {DBL_MAX, 0, 1},     {0, 3, 0},          {0, 0.5, 0},
      {-2, 3, -8},     {-2, 2, 4},        {-2, -1, -0.5},      {-2, -2, 0.25},     {-1, 1e30, 1},
      {4, 0.5, 2},     {2.25, 1.5, 3.375}, {8, -1.0 / 3, 0.5},  {1e-200, 2, 0},     {2, -1100, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RealPower(c.v, c.n, kHere), c.expected) << c.v << "^" << c.n;
  // A zero base gives +0, whatever its sign.
  EXPECT_FALSE(std::signbit(RealPower(-0.0, 3, kHere)));
}

// 1.0 / 3 is not a whole number, so -8 is refused although -2 is its real cube root. Zero to a
// negative power is an illegal call, not a division by zero. 0.5^-1100 is 2^1100, beyond the
// largest double, just under 2^1024.
TEST(RealPower, FailingCases) {
  const struct {
    double v, n;
    ErrorCode code;
  } cases[] = {
      {-2, 0.5, ErrorCode::IllegalFunctionCall},     {-8, 1.0 / 3, ErrorCode::IllegalFunctionCall},
      {-1e-300, 2.5, ErrorCode::IllegalFunctionCall}, {0, -1, ErrorCode::IllegalFunctionCall},
      {-0.0, -2, ErrorCode::IllegalFunctionCall},     {1e200, 2, ErrorCode::Overflow},
      {-10, 309, ErrorCode::Overflow},                {0.5, -1100, ErrorCode::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.v << "^" << c.n);
    EXPECT_FATAL(RealPower(c.v, c.n, kHere), c.code, kHere);
  }
}

// Correctly rounded results (from MPFR), which every machine and host must
// give bit for bit: among them powers the C library rounded one way with a
// fused multiply-add and the other way without, results in the subnormal
// range, and logarithms near 1 and of the smallest subnormal.
TEST(RealPower, GivesTheCorrectlyRoundedResult) {
  // Hexadecimal literals fix every bit of the expected value. 0.5^1074.5 is about 0.71 of the
  // least subnormal and must round up to it, not down to 0.
  const struct {
    double v, n, expected;
  } cases[] = {
      {1569.1469312002291, 2, 0x1.2c9070bbcaa38p+21},          // 2462222.0916950963
      {2.511469792686614e-59, 2, 0x1.972ff0ee60f37p-390},      // 6.307480519577343e-118
      {1e-200, 1.6000000238418579, 0x0.00000000007e8p-1022},  // subnormal
      {0.5, 1074.5, 0x0.0000000000001p-1022},                  // the least subnormal
      {1.0000001, 1e9, 0x1.349445c228792p+144},
      {10, -3, 0x1.0624dd2f1a9fcp-10},
      {-3.7, -65, -0x1.3d8dc86717b13p-123},
      {7.25, 0.3700000047683716, 0x1.0a668730d7446p+1},
      {2.5, -1.5, 0x1.030dc4ea03a72p-2},
  };
  // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let results a few units in the last place away
  // pass.
  for (const auto& c : cases) EXPECT_EQ(RealPower(c.v, c.n, kHere), c.expected) << c.v << "^" << c.n;
}

TEST(NaturalLog, GivesTheCorrectlyRoundedResult) {
  // Near 1, ln(1 + x) is about x - x²/2: for x = 2^-52 that is 2^-52 - 2^-105, exactly the first
  // expected value.
  const std::pair<double, double> cases[] = {
      {0x1.0000000000001p+0, 0x1.fffffffffffffp-53}, {0x1.fffffffffffffp-1, -0x1p-53},
      {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9}, {0x0.012688b70e62bp-1022, -0x1.64e69394d9508p+9},
      {0x1.7e43c8800759cp+996, 0x1.5963447f87fb5p+9},   {10, 0x1.26bb1bbb55516p+1},
  };
  for (auto [v, expected] : cases) EXPECT_EQ(NaturalLog(v, kHere), expected) << v;
}

// Both logarithms and their quotient are rounded, so the exact values below hold only for this way
// of calculating.
TEST(Transforms, DecimalLogIsTheQuotientOfTwoNaturalLogs) {
  std::vector<double> column = {100, 0.001, 5, 1};
  TakeDecimalLogs(column);
  EXPECT_EQ(column[0], 2);
  EXPECT_EQ(column[1], -2.9999999999999996);  // within the last bit of -3
  EXPECT_EQ(column[2], 0.6989700043360187);   // a direct decimal logarithm gives ...189
  EXPECT_EQ(column[3], 0);
}

// The constant is a single widened to double, so 0.1f brings its own error along. The arithmetic
// stays in double: in single precision 10 times 0.1f would round to 1.
TEST(Transforms, ConstantsTakePartWithTheirSingleValue) {
  std::vector<double> sums = {0};
  AddConstant(sums, 0.1f);
  EXPECT_EQ(sums[0], 0.10000000149011612);
  std::vector<double> products = {10};
  MultiplyByConstant(products, 0.1f);
  EXPECT_EQ(products[0], 1.0000000149011612);
}

// The transforms work in place: values before the failing one are already changed, that one and
// those after it are not. In {4, 0, 2} the 4 becomes 0.25, while the 2 stays 2 instead of 0.5.
TEST(Transforms, AFailureStopsThePassAtItsValueWithItsOwnPlace) {
  const struct {
    // A plain function pointer, so the lambdas that supply a constant must capture nothing.
    void (*transform)(std::span<double>);
    std::vector<double> before;
    std::vector<double> after;
    ErrorCode code;
    Place place;
  } cases[] = {
      {TakeReciprocals, {4, 0, 2}, {0.25, 0, 2}, ErrorCode::DivisionByZero, Place::TransformReciprocal},
      {TakeReciprocals, {2, 1e-310}, {0.5, 1e-310}, ErrorCode::Overflow, Place::TransformReciprocal},
      {TakeDecimalLogs, {10, -1, 10}, {1, -1, 10}, ErrorCode::IllegalFunctionCall, Place::TransformDecimalLog},
      {TakeNaturalLogs, {1, 0, 1}, {0, 0, 1}, ErrorCode::IllegalFunctionCall, Place::TransformNaturalLog},
      {[](std::span<double> c) { RaiseToPower(c, 0.5f); }, {4, -4, 9}, {2, -4, 9}, ErrorCode::IllegalFunctionCall,
       Place::TransformPower},
      {[](std::span<double> c) { MultiplyByConstant(c, 1e10f); }, {1, 1e300}, {1e10, 1e300}, ErrorCode::Overflow,
       Place::TransformProduct},
  };
  for (const auto& c : cases) {
    // A copy, because the cases are const and the transform overwrites its column.
    std::vector<double> column = c.before;
    EXPECT_FATAL(c.transform(column), c.code, c.place);
    EXPECT_EQ(column, c.after);
  }
}

}  // namespace
}  // namespace plinar
