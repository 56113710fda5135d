// A regression run from the main menu: its refusals, the regression menu and
// the analysis report.
#include <gtest/gtest.h>

#include "regression/run_regression.h"
#include "regression/student_t.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

// Keys that type the pairs through the data-entry menu (x values, then y
// values in counted mode), set the degree and return to the main menu.
std::string TypePairs(const std::vector<std::pair<const char*, const char*>>& pairs, int degree) {
  // Opens the data-entry menu and its x item; the regression tests start from the main menu, where
  // the last key sequence returns.
  std::string keys = "1\r1\r";
  for (const auto& p : pairs) keys += std::string(p.first) + "\r";
  keys += "f\r2\r";
  // No 'f' follows the y values: counted mode stops by itself after as many as there are x values.
  // An extra key here would be taken as a menu answer.
  for (const auto& p : pairs) keys += std::string(p.second) + "\r";
  keys += "5\r" + std::to_string(degree) + "\r10\r";
  return keys;
}

// The means are 2.5 and 3.5, the xy sum about them 4 and the xx sum 5, so the fitted line is y =
// 1.5 + 0.8x.
const std::vector<std::pair<const char*, const char*>> kLine = {{"1", "2"}, {"2", "3"}, {"3", "5"}, {"4", "4"}};

TEST(Regression, TooFewPairsGiveTheMessageAndTheMainMenu) {
  ScriptedRun run("1\r1\r1\r2\rf\r10\r4\rx");
  run.Play();
  // The message's screen is looked up among the waits, because the final key has already replaced
  // it with the main menu.
  EXPECT_EQ(run.LastScreenShowing("** Creo que el no. de datos es insuficiente **").Rows(1, 3), Lines({
                  "** Creo que el no. de datos es insuficiente **",
                  "Pulse una tecla para continuar...",
                  ""}));
  EXPECT_EQ(run.Row(9), At(27, "1) Introducir datos"));
}

// Three is the smallest count accepted for degree 1; the regression menu on the screen shows that
// the fit went through.
TEST(Regression, ThreePairsAreEnoughForAStraightLine) {
  ScriptedRun run(TypePairs({{"1", "2"}, {"2", "3"}, {"3", "5"}}, 1) + "4\r");
  run.Play();
  EXPECT_EQ(run.Row(1), At(27, "**** REGRESION ****"));
}

struct SingularCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> pairs;
};

class Singular : public ::testing::TestWithParam<SingularCase> {};

// For a line the determinant is N * sum(x^2) - sum(x)^2: 3 * 0 - 0 for the zeros and 3 * 3 - 9 for
// the ones. Such small whole numbers leave no rounding residue, so the result is exactly 0.
TEST_P(Singular, SystemGivesTheDeterminantMessage) {
  ScriptedRun run(TypePairs(GetParam().pairs, 1) + "4\rx");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("DET(S)=0").Rows(1, 3), Lines({
                  "**** ESPERE POR FAVOR... ****",
                  "     *********** EL PROBLEMA NO TIENE SOLUCION. DET(S)=0 ************",
                  "Pulse una tecla para continuar..."}));
  EXPECT_EQ(run.Row(9), At(27, "1) Introducir datos"));
}

INSTANTIATE_TEST_SUITE_P(Pairs, Singular,
                         ::testing::Values(SingularCase{"AllXZero", {{"0", "1"}, {"0", "2"}, {"0", "3"}}},
                                           SingularCase{"AllXOne", {{"1", "1"}, {"1", "2"}, {"1", "3"}}}),
                         [](const auto& test) { return test.param.name; });

// With every y at 3 there is no variation about the mean for the fit to explain. The run ends
// before the regression menu is drawn, which is why the wait message is still on row 1.
TEST(Regression, AllYEqualEndsTheRunWhileTheWaitMessageShows) {
  ScriptedRun run(TypePairs({{"1", "3"}, {"2", "3"}, {"3", "3"}, {"4", "3"}}, 1) + "4\r");
  run.Play();
  EXPECT_EQ(run.Row(1), "**** ESPERE POR FAVOR... ****");
  EXPECT_EQ(run.Row(2), "");
  EXPECT_EQ(run.Row(3), "Overflow in module PLINAR   at address 0008:0006");
}

// The report's figures follow from kLine: the correlation row shows 4^2 / (5 * 5) = .64, and Fexp
// is .64 / (.36 / 2) = 3.56 with 1 and 4 - 1 - 1 = 2 degrees of freedom. The trailing digits are
// part of the check, so reordering the arithmetic of the fit can break it.
TEST(AnalysisReport, StraightLineIsExact) {
  ScriptedRun run(TypePairs(kLine, 1) + "4\r2\rx5\r5\r");
  run.Play();
  // The report must be fetched from its own wait, since the later keys clear it.
  const WaitScreen report = run.LastScreenShowing("Coeficiente C( 0 )");
  const char* expected[] = {
      "Coeficiente C( 0 )= 1.499999999999996 ± 3.697149811427962",
      "",
      "Coeficiente C( 1 )= .7999999999999998 ± 1.350008233463377",
      "",
      "Coeficiente de correlación :  .6399999999999892",
      "Valor de la Fexp ( 1 , 2 )= 3.555555555555389",
      "Valor de la t de student ( 0.025 , 3 )= 3.182",
      "         ** El ajuste parece poco significativo, consulte las tablas **",
      "",
      "Unidades eje x en .6 unidades/división",
      "Unidades eje y en 0 unidades división",
      "Pulse una tecla para continuar...",
      "",
  };
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(report.Row(r), expected[r - 1]) << "row " << r;
  // A key, the regression menu, then 5 twice: main menu and farewell.
  EXPECT_EQ(run.Row(17), "Fin del programa, que tenga un buen día.");
}

// Here Fexp is (.99942 / 2) / (.00058 / 2), about 1728, which selects the other verdict line. The
// keys stop at the report's key wait.
TEST(AnalysisReport, ParabolaIsSignificant) {
  ScriptedRun run(TypePairs({{"0", "1.1"}, {"1", "1.9"}, {"2", "5.2"}, {"3", "9.8"}, {"4", "17.1"}}, 2) +
                  "4\r2\r");
  run.Play();
  const WaitScreen report = run.LastScreenShowing("Coeficiente C( 0 )");
  const char* expected[] = {
      "Coeficiente C( 0 )= 1.082857142857144 ± .5858529240028945",
      "",
      "Coeficiente C( 1 )=-9.571428571427987D-02 ± .6939886750140221",
      "",
      "Coeficiente C( 2 )= 1.021428571428572 ± .1663710506578452",
      "",
      "Coeficiente de correlación :  .9994216975149476",
      "Valor de la Fexp ( 2 , 2 )= 1728.198863652262",
      "Valor de la t de student ( 0.025 , 4 )= 2.776",
      "        ** Posible ajuste significativo, consulte las tablas **",
      "",
      "Unidades eje x en .8 unidades/división",
      "Unidades eje y en 0 unidades división",
      "Pulse una tecla para continuar...",
  };
  for (int r = 1; r <= 14; ++r) EXPECT_EQ(report.Row(r), expected[r - 1]) << "row " << r;
}

// 5.2 and 4.6 would both round to 5, so they show that this menu compares the answer without
// rounding it.
TEST(RegressionMenu, OnlyAnExactFiveLeadsBackToTheMainMenu) {
  ScriptedRun run(TypePairs(kLine, 1) + "4\r5.2\r4.6\r0\r5\r");
  run.Play();
  for (const char* answer : {"5.2", "4.6", "0"}) {
    // The wait after the answer shows the menu's title again, so the answer was taken and the menu
    // redrawn.
    EXPECT_EQ(run.LastScreenShowing(ChoicePrompt(answer)).Next().Row(1), At(27, "**** REGRESION ****")) << answer;
  }
  EXPECT_EQ(run.Row(9), At(27, "1) Introducir datos"));
}

// Unlike 0, which only redraws the menu, a negative choice is a fatal error.
TEST(RegressionMenu, MinusOneEndsTheRun) {
  ScriptedRun run(TypePairs(kLine, 1) + "4\r-1\r");
  run.Play();
  EXPECT_EQ(run.Row(14), "Illegal function call in module PLINAR   at address 0001:0002");
}

// (3.9 - 1.5) / 0.8 is 3; the constant's shortfall of 4e-15, divided by 0.8, gives the 5e-15 in
// the last digits.
TEST(RegressionMenu, ObtainXOnTheFittedLine) {
  ScriptedRun run(TypePairs(kLine, 1) + "4\r3\r3.9\r");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("x=").Rows(1, 3), Lines({
                  "y=3.9",
                  "x= 3.000000000000005",
                  "Pulse una tecla para continuar..."}));
}

// Nine coefficients take 18 rows and the rest of the report 8, so 26 rows end with the key prompt
// on row 23: three have scrolled off, C( 0 ) among them. The Fexp row moves from 20 to 17
// accordingly, and its second number is 12 - 8 - 1 = 3.
TEST(AnalysisReport, HighDegreeScrollsTheCoefficientsAway) {
  std::vector<std::pair<const char*, const char*>> pairs;
  static const char* xs[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  static const char* ys[] = {"3", "1", "4", "1", "5", "9", "2", "6", "5", "3", "5", "8"};
  for (int i = 0; i < 12; ++i) pairs.emplace_back(xs[i], ys[i]);
  ScriptedRun run(TypePairs(pairs, 8) + "4\r2\r");
  run.Play();
  const WaitScreen report = run.FirstScreenShowing("Unidades eje y en");
  EXPECT_EQ(report.Row(23), "Pulse una tecla para continuar...");
  EXPECT_EQ(report.Row(22).rfind("Unidades eje y en", 0), 0u);
  EXPECT_EQ(report.Row(1).rfind("Coeficiente C( 0 )", 0), std::string::npos);
  EXPECT_EQ(report.Row(17).rfind("Valor de la Fexp ( 8 , 3 )=", 0), 0u);
}

// A degree outside 1..10 comes only from a data file; the regression run
// refuses it before any fit, however many pairs there are.
TEST(Regression, RefusesDegreesOutsideOneToTen) {
  const struct {
    int degree;
    bool fitted;
  } kDegrees[] = {{-1, false}, {0, false}, {1, true}, {10, true}, {11, false}};
  for (const auto& d : kDegrees) {
    SCOPED_TRACE(d.degree);
    // A key for the refusal's wait, or the regression menu's exit.
    ScriptedRun run(d.fitted ? "5\r" : "x");
    plinar::Run& state = run.run();
    // RunRegression is called without the main program around it, so the table the report reads is
    // loaded here.
    LoadStudentTable(state.student);
    // Fourteen pairs leave 14 - 10 - 1 = 3 degrees of freedom even at degree 10, so a refusal can
    // only come from the degree.
    state.data.N = 14;
    for (int i = 1; i <= 14; ++i) {
      state.data.X[i] = i;
      // Gives 2, 4, 1, 3, 0 and repeats; equal y values would end the run instead of giving a fit.
      state.data.Y[i] = (i * 7) % 5;
    }
    state.data.M = static_cast<std::int16_t>(d.degree);
    RunRegression(state);
    if (d.fitted) {
      // -1 stands for no wait at which the text was shown.
      EXPECT_EQ(run.FirstWaitShowing("***** NO ME ES POSIBLE *****"), -1);
      EXPECT_NE(state.fit.R2, 0);
    } else {
      EXPECT_EQ(run.FirstScreenShowing("***** NO ME ES POSIBLE *****").Rows(1, 3),
                Lines({"***** NO ME ES POSIBLE *****", "Pulse una tecla para continuar...", ""}));
      // R2 still at 0 shows that the refusal came before the fit stored a result.
      EXPECT_EQ(state.fit.R2, 0);
    }
  }
}

}  // namespace
}  // namespace plinar::testing
