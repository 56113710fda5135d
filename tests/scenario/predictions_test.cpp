// Obtaining x for a typed y and y for a typed x on given coefficients.
#include <gtest/gtest.h>

#include "runtime/fatal_error.h"
#include "regression/regression_menu.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

// Runs one prediction on the coefficients with the typed answer and a key for
// the key wait; returns rows 1-3.
std::string Predict(void (*routine)(Run&), std::vector<double> C, const std::string& answer) {
  ScriptedRun run(answer + "\rx");
  Run& state = run.run();
  state.data.M = static_cast<std::int16_t>(C.size() - 1);
  for (std::size_t i = 0; i < C.size(); ++i) state.fit.C[i + 1] = C[i];
  routine(state);
  return run.Rows(1, 3);
}

struct PredictionCase {
  const char* name;
  void (*routine)(Run&);
  std::vector<double> C;
  const char* answer;
  const char* rows;
};

class Prediction : public ::testing::TestWithParam<PredictionCase> {};

TEST_P(Prediction, Shows) {
  const PredictionCase& c = GetParam();
  EXPECT_EQ(Predict(c.routine, c.C, c.answer), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prediction,
    ::testing::Values(
        PredictionCase{"XOnALine", ObtainX, {1.5, 0.8}, "3.9", "y=3.9\nx= 3\nPulse una tecla para continuar..."},
        PredictionCase{"XNoRealRoot", ObtainX, {1, -2, 1}, "-1", "y=-1\n** NO HAY **\nPulse una tecla para continuar..."},
        PredictionCase{"XOneRoot", ObtainX, {1, -2, 1}, "0", "y=0\nx= 1\nPulse una tecla para continuar..."},
        PredictionCase{"XTwoRoots", ObtainX, {1, -2, 1}, "4",
                       "y=4\n2 soluciones : x1= 3  x2=-1\nPulse una tecla para continuar..."},
        PredictionCase{"XAboveDegreeTwo", ObtainX, {1, 2, 3, 4}, "",
                       "** NO ME ES POSIBLE ** (grado>2)\nPulse una tecla para continuar...\n"},
        PredictionCase{"YAtZero", ObtainY, {1.25, 2, 3, 4}, "0", " x=0\n y= 1.25\nPulse una tecla para continuar..."},
        PredictionCase{"YAtMinusTwo", ObtainY, {1, 2, 3, 4}, "-2", " x=-2\n y=-23\nPulse una tecla para continuar..."}),
    [](const auto& info) { return info.param.name; });

TEST(Prediction, ObtainXAboveDegreeTwoAsksNothing) {
  ScriptedRun run("x");
  run.run().data.M = 3;
  ObtainX(run.run());
  EXPECT_EQ(run.Waits(), 1u);
}

struct FaultCase {
  const char* name;
  std::vector<double> C;
  const char* answer;
  ErrorCode code;
};

class PredictionFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PredictionFault, EndsTheRun) {
  const FaultCase& c = GetParam();
  try {
    Predict(ObtainX, c.C, c.answer);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalErrorSignal& error) {
    EXPECT_EQ(error.code, c.code);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PredictionFault,
                         ::testing::Values(FaultCase{"FlatLine", {1, 0}, "5", ErrorCode::DivisionByZero},
                                           FaultCase{"FlatLineAtItsValue", {1, 0}, "1", ErrorCode::Overflow},
                                           FaultCase{"NoSquareTerm", {1, -2, 0}, "4", ErrorCode::DivisionByZero},
                                           FaultCase{"DiscriminantBeyondSingle", {0, 1e30, 1}, "0", ErrorCode::Overflow}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace plinar::testing
