// Obtaining x for a typed y and y for a typed x on given coefficients.
#include <gtest/gtest.h>

#include "console/fatal_report.h"
#include "expect_fatal.h"
#include "regression/predictions.h"
#include "runtime/fatal_error.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

using PredictionRoutine = void (*)(Console&, const DataSet&, const FitResult&);

// Runs one prediction on the coefficients with the typed answer and a key for
// the key wait; returns rows 1-3.
std::string Predict(PredictionRoutine routine, std::vector<double> C, const std::string& answer) {
  ScriptedRun run(answer + "\rx");
  Run& state = run.run();
  // The degree is one less than the number of coefficients: {1.5, 0.8} gives M = 1. The list must
  // hold at least the constant term.
  state.data.M = static_cast<std::int16_t>(C.size() - 1);
  // The list starts at 0 but the fit's slots start at 1, so the coefficient of x^k lands in C[k +
  // 1] and the constant term in C[1].
  for (std::size_t i = 0; i < C.size(); ++i) state.fit.C[i + 1] = C[i];
  routine(state.console, state.data, state.fit);
  // Reached only when the routine returns; a fatal error leaves through the exception, which the
  // fault cases below rely on.
  return run.Rows(1, 3);
}

struct PredictionCase {
  const char* name;
  PredictionRoutine routine;
  std::vector<double> C;
  const char* answer;
  const char* rows;
};

class Prediction : public ::testing::TestWithParam<PredictionCase> {};

TEST_P(Prediction, Shows) {
  const PredictionCase& c = GetParam();
  EXPECT_EQ(Predict(c.routine, c.C, c.answer), c.rows);
}

// On the line, (3.9 - 1.5) / 0.8 = 3. The parabola 1 - 2x + x^2 is (x - 1)^2, so y = -1 has no
// real root, y = 0 touches at 1 and y = 4 gives 3 and -1. For y at -2, 1 - 4 + 12 - 32 = -23.
// Above degree two no answer is read, so the Enter after the empty answer already ends the key
// wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, Prediction,
    ::testing::Values(
        PredictionCase{"XOnALine", ObtainX, {1.5, 0.8}, "3.9", "y=3.9\nx= 3\nPulse una tecla para continuar..."},
        PredictionCase{"XNoRealRoot", ObtainX, {1, -2, 1}, "-1", "y=-1\n** NO HAY **\nPulse una tecla para continuar..."},
        PredictionCase{"XOneRoot", ObtainX, {1, -2, 1}, "0", "y=0\nx= 1\nPulse una tecla para continuar..."},
        PredictionCase{"XTwoRoots", ObtainX, {1, -2, 1}, "4",
                       "y=4\n2 soluciones : x1= 3  x2=-1\nPulse una tecla para continuar..."},
        // The square term is doubled only for a root: without one it cannot fail.
        PredictionCase{"XNoRealRootWhateverTheSquareTerm", ObtainX, {1e-300, 0, 1.7e308}, "0",
                       "y=0\n** NO HAY **\nPulse una tecla para continuar..."},
        PredictionCase{"XAboveDegreeTwo", ObtainX, {1, 2, 3, 4}, "",
                       "** NO ME ES POSIBLE ** (grado>2)\nPulse una tecla para continuar...\n"},
        PredictionCase{"YAtZero", ObtainY, {1.25, 2, 3, 4}, "0", " x=0\n y= 1.25\nPulse una tecla para continuar..."},
        PredictionCase{"YAtMinusTwo", ObtainY, {1, 2, 3, 4}, "-2", " x=-2\n y=-23\nPulse una tecla para continuar..."}),
    [](const auto& test) { return test.param.name; });

// The single scripted key can serve only the final key wait. A second wait would mean that a y had
// been asked for before the refusal.
TEST(Prediction, ObtainXAboveDegreeTwoAsksNothing) {
  ScriptedRun run("x");
  run.run().data.M = 3;
  ObtainX(run.run().console, run.run().data, run.run().fit);
  EXPECT_EQ(run.Waits(), 1u);
}

struct FaultCase {
  const char* name;
  PredictionRoutine routine;
  std::vector<double> C;
  const char* answer;
  ErrorCode code;
  Place place;
};

// A fixture of its own, since a parameterized fixture is tied to one parameter type.
class PredictionFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PredictionFault, EndsTheRun) {
  const FaultCase& c = GetParam();
  EXPECT_FATAL(Predict(c.routine, c.C, c.answer), c.code, c.place);
}

// A nonzero value over zero is a division by zero, (5 - 1) / 0, while 0 / 0 counts as an overflow,
// (1 - 1) / 0. The discriminant must fit a single: 1e30 squared is 1e60, fine for a double but
// refused, as is 1e400. In the last case each term fits, yet 1.7e308 + 1.7e308 passes the double
// limit of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, PredictionFault,
    ::testing::Values(
        FaultCase{"FlatLine", ObtainX, {1, 0}, "5", ErrorCode::DivisionByZero, Place::ObtainXLinear},
        FaultCase{"FlatLineAtItsValue", ObtainX, {1, 0}, "1", ErrorCode::Overflow, Place::ObtainXLinear},
        FaultCase{"XBeyondTheDoubleRange", ObtainX, {1, 1e-300}, "1e300", ErrorCode::Overflow, Place::ObtainXLinear},
        FaultCase{"NoSquareTerm", ObtainX, {1, -2, 0}, "4", ErrorCode::DivisionByZero, Place::ObtainXRoot},
        FaultCase{"NoSquareTermOneRoot", ObtainX, {1, 0, 0}, "1", ErrorCode::Overflow, Place::ObtainXRoot},
        FaultCase{"DiscriminantBeyondSingle", ObtainX, {0, 1e30, 1}, "0", ErrorCode::Overflow,
                  Place::ObtainXDiscriminant},
        FaultCase{"DiscriminantBeyondDouble", ObtainX, {0, 1e200, 1}, "0", ErrorCode::Overflow,
                  Place::ObtainXDiscriminant},
        FaultCase{"PowerBeyondTheDoubleRange", ObtainY, {0, 0, 1}, "1e200", ErrorCode::Overflow, Place::ObtainYPower},
        FaultCase{"TermBeyondTheDoubleRange", ObtainY, {1e300, 1e300}, "1e10", ErrorCode::Overflow, Place::ObtainYSum},
        FaultCase{"SumBeyondTheDoubleRange", ObtainY, {1.7e308, 1.7e308}, "1", ErrorCode::Overflow, Place::ObtainYSum}),
    [](const auto& test) { return test.param.name; });

// Nothing of the result's line is written before the result is known: the
// report follows the answer's line end directly.
TEST(PredictionReport, FollowsTheAnswerOnALine) {
  // Pairs (-1, 1), (0, 0), (1, 1) give a flat line; y = 0 is not on it.
  ScriptedRun run("1\r1\r-1\r0\r1\rf\r2\r1\r0\r1\r10\r4\r3\r0\r");
  // The keys enter the x values, the y values, the regression and then its item 3 with y = 0. The
  // slope is exactly 0 and the constant about 2/3, so the division is -2/3 over 0 and not 0 over
  // 0.
  run.Play();
  EXPECT_EQ(run.Rows(1, 4), Lines({"y=0", "", "Division by zero in module PLINAR   at address 000B:0001", ""}));
}

// With y = x + 0x^2 and y = 0 the discriminant is 1, so the first root is (-1 + 1) / 0. That is 0
// / 0, hence an overflow where the line above gave a division by zero.
TEST(PredictionReport, FollowsTheAnswerOnAParabola) {
  ScriptedRun run("0\r");
  plinar::Run& state = run.run();
  state.data.M = 2;
  state.fit.C[1] = 0;
  state.fit.C[2] = 1;
  state.fit.C[3] = 0;
  try {
    ObtainX(state.console, state.data, state.fit);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalErrorSignal& error) {
    // ObtainX is called directly here, so the test has to catch the signal and write the report
    // itself.
    WriteFatalReport(state.console, error.code, error.place);
  }
  EXPECT_EQ(run.Rows(1, 4), Lines({"y=0", "", "Overflow in module PLINAR   at address 000B:0003", ""}));
}

}  // namespace
}  // namespace plinar::testing
