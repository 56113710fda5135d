// The data-entry menu and its dialogues: x and y values, axis divisions,
// degree.
#include <gtest/gtest.h>

#include "screen_text.h"
#include "scripted_run.h"
#include "case_name.h"

namespace plinar::testing {
namespace {

// Joins the keys the given number of times, so Repeat("5\r", 199) is 199 answers of 5, each with
// its Enter. Zero or a negative count gives an empty string.
std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += keys;
  return all;
}

// The first 1 opens the data-entry menu from the main menu, and every later answer goes to the
// data-entry menu itself. No answer is rounded to a choice here: 10.4 would round to 10, yet it
// has to bring the same menu back.
TEST(DataEntryMenu, OnlyAnExactTenLeadsBackToTheMainMenu) {
  ScriptedRun run("1\r9.5\r0\r10.4\r10\r");
  run.Play();
  // 9.5, 0 and 10.4 redraw the data-entry menu; 10 shows the main menu.
  EXPECT_EQ(run.Row(7), At(30, "** OPCIONES **"));
  EXPECT_EQ(run.Row(9), At(27, "1) Introducir datos"));
  for (const char* answer : {"9.5", "0", "10.4"}) {
    // LastScreenShowing finds the screen with the typed answer on it, and Next steps to the screen
    // that the answer led to.
    EXPECT_EQ(run.LastScreenShowing(ChoicePrompt(answer)).Next().Row(1), At(27, "**** ENTRAR DATOS ****")) << answer;
  }
}

TEST(DataEntryMenu, MinusOneEndsTheRunWithTheReport) {
  ScriptedRun run("1\r-1\r");
  run.Play();
  EXPECT_EQ(run.Row(17), ChoicePrompt("-1"));
  EXPECT_EQ(run.Row(19), "Illegal function call in module PLINAR   at address 0001:0002");
}

// The end mark is a capital F here and a small f in the tests below, so both cases have to stop
// the loop. The mark itself takes no slot: three numbers and F give N = 3, in slots 1 to 3.
TEST(XEntry, ValuesUpToTheEndMarkSetN) {
  ScriptedRun run("1\r1\r1\r2\r3\rF\r");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("? F").Rows(1, 5), Lines({
                  "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3",
                  "? 1",
                  "? 2",
                  "? 3",
                  "? F"}));
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 3);
  EXPECT_EQ(data.X[1], 1);
  EXPECT_EQ(data.X[2], 2);
  EXPECT_EQ(data.X[3], 3);
  // Entering x values leaves the y half of each pair alone, so it still has its starting zero.
  EXPECT_EQ(data.Y[1], 0);
  // Back in the data-entry menu.
  EXPECT_EQ(run.Row(1), At(27, "**** ENTRAR DATOS ****"));
}

// Only a bare f ends the loop: "fin", "ff" and "f." are stored as 0, as is an empty answer. Blanks
// inside a number are skipped, so "1 2" is 12, and reading stops at the first character that does
// not fit, so "12abc" is 12 too.
TEST(XEntry, AnswersThatAreNoNumberCountAsZero) {
  ScriptedRun run("1\r1\rfin\r\rabc\r1 2\r2e3\r12abc\rff\rf.\rf\r");
  run.Play();
  const DataSet& data = run.run().data;
  ASSERT_EQ(data.N, 8);
  const double expected[] = {0, 0, 0, 12, 2000, 12, 0, 0};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(data.X[i], expected[i - 1]) << "x " << i;
}

// The first x entry stores 1 and 2 and sets N to 2. The second gets f as its first answer, which
// sets N to 0 but leaves the old numbers in the array. N alone tells which slots count.
TEST(XEntry, FAtOnceLeavesNoPairs) {
  ScriptedRun run("1\r1\r1\r2\rf\r1\rf\r");
  run.Play();
  EXPECT_EQ(run.run().data.N, 0);
  EXPECT_EQ(run.run().data.X[1], 1);  // nothing clears a slot
}

// A comma separates answers, so "3,5" counts as two where one is wanted. The refused answer uses
// up no slot: the 4 typed next goes to X[1] and N ends at 1.
TEST(XEntry, ADecimalCommaIsAskedAgain) {
  ScriptedRun run("1\r1\r3,5\r4\rf\r");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("? f").Rows(2, 5), Lines({
                  "? 3,5",
                  "",
                  "Redo from start",
                  "? 4"}));
  EXPECT_EQ(run.run().data.N, 1);
  EXPECT_EQ(run.run().data.X[1], 4);
}

// The percent sign marks an integer. "12%" is a whole number and the loop goes on to its next
// question, while "12.5%" contradicts its own mark and stops the run with the report.
TEST(XEntry, AMisusedTypeMarkEndsTheRun) {
  ScriptedRun run("1\r1\r12%\r12.5%\r");
  run.Play();
  EXPECT_EQ(run.Row(2), "? 12%");
  EXPECT_EQ(run.Row(3), "? 12.5%");
  EXPECT_EQ(run.Row(4), "");
  EXPECT_EQ(run.Row(5), "Type mismatch in module PLINAR   at address 0003:0002");
}

// The largest double is about 1.8e308, so 1e999 has no value to store. Unlike the decimal comma,
// this is not asked again.
TEST(XEntry, ANumberBeyondTheDoubleRangeEndsTheRun) {
  ScriptedRun run("1\r1\r1e999\r");
  run.Play();
  EXPECT_EQ(run.Row(4), "Overflow in module PLINAR   at address 0003:0001");
}

// The 199 fives fill slots 1 to 199 and the 7 fills slot 200. The 9 is still asked for and read,
// but it only brings the message, and the closing x answers the key wait.
TEST(XEntry, The201stValueEndsTheLoopAndIsStoredNowhere) {
  ScriptedRun run("1\r1\r" + Repeat("5\r", 199) + "7\r" + "9\r" + "x");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("*** Recuerde que el máximo son 200 ***").Rows(20, 24), Lines({
                  "? 7",
                  "? 9",
                  "*** Recuerde que el máximo son 200 ***",
                  "Pulse una tecla para continuar...",
                  ""}));
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 200);
  EXPECT_EQ(data.X[199], 5);
  EXPECT_EQ(data.X[200], 7);
  // Slot 0 lies outside the pairs, which start at 1, and a 9 that had strayed there would show up
  // here.
  EXPECT_EQ(data.X[0], 0);
  EXPECT_EQ(run.Row(1), At(27, "**** ENTRAR DATOS ****"));
}

// With N already 3, the y loop counts to N and has no end mark, although its heading still
// mentions one. The f is therefore refused like any other non-number, and the third number returns
// to the menu without a closing f.
TEST(YEntry, WithPairsReadsExactlyNNumbers) {
  ScriptedRun run("1\r1\r1\r2\r3\rf\r2\rf\r2.5\r4\r6.5\r");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("? 6.5").Rows(1, 7), Lines({
                  "Deme los valores de y, 'f' para acabar, máx. 200 valores, mín. 3",
                  "? f",
                  "",
                  "Redo from start",
                  "? 2.5",
                  "? 4",
                  "? 6.5"}));
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 3);
  EXPECT_EQ(data.Y[1], 2.5);
  EXPECT_EQ(data.Y[2], 4);
  EXPECT_EQ(data.Y[3], 6.5);
  EXPECT_EQ(run.Row(1), At(27, "**** ENTRAR DATOS ****"));
}

// The second x entry, ended at once, brings N back to 0, so y entry falls back to the loop that f
// ends and sets N itself, here to 3. The x values 4 and 5 from before then pair up with the new y
// values.
TEST(YEntry, WithoutPairsRunsTheEndMarkedLoopAndKeepsX) {
  ScriptedRun run("1\r1\r4\r5\rf\r1\rf\r2\r7\r8\r9\rf\r");
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 3);
  EXPECT_EQ(data.Y[1], 7);
  EXPECT_EQ(data.Y[3], 9);
  EXPECT_EQ(data.X[1], 4);
  EXPECT_EQ(data.X[2], 5);
}

// Choice 3 asks for the x divisions and choice 4 for the y divisions. After 0 and -2 the 3 is
// accepted, so NX ends at 3.
TEST(AxisDivisions, ZeroOrLessIsAskedAgainOnACleanScreen) {
  ScriptedRun run("1\r3\r0\r-2\r3\r4\r7\r");
  run.Play();
  // The screen after -2: cleared, the same question on row 1.
  const WaitScreen next = run.LastScreenShowing("Nº de divisiones del eje x -2").Next();
  EXPECT_EQ(next.Row(1), "Nº de divisiones del eje x");
  EXPECT_EQ(next.Row(2), "");
  EXPECT_EQ(run.run().data.NX, 3);
  EXPECT_EQ(run.run().data.NY, 7);
}

// The answer has to fit a signed 16-bit integer, at most 32767. The refusal of 40000 stays on the
// screen and the question follows below it, whereas a zero clears the screen first.
TEST(AxisDivisions, AnAnswerBeyondSixteenBitsIsRefusedWithOverflow) {
  ScriptedRun run("1\r4\r40000\r2.5\r");
  run.Play();
  EXPECT_EQ(run.LastScreenShowing("Nº de divisiones del eje y 2.5").Rows(1, 4), Lines({
                  "Nº de divisiones del eje y 40000",
                  "",
                  "Overflow",
                  "Redo from start"}));
  EXPECT_EQ(run.run().data.NY, 2);  // 2.5 rounds to the even 2
}

// Degree answers against the number of pairs.
struct DegreeCase {
  int pairs;
  const char* answer;
  bool accepted;
  int degree;  // M afterwards
};

class Degree : public ::testing::TestWithParam<DegreeCase> {};

// The cases fit an upper limit of the pairs less two, capped at ten: 5 pairs allow degree 3, 20
// pairs allow 10 rather than 18, and 2 pairs allow none. A refused answer leaves M at its starting
// 1.
TEST_P(Degree, IsAcceptedOnlyFromOneToTheRule) {
  const DegreeCase& c = GetParam();
  // The last x has no Enter. After a refusal it answers the key wait; after an accepted degree it
  // merely stands at the menu prompt.
  ScriptedRun run("1\r1\r" + Repeat("1\r", c.pairs) + "f\r5\r" + c.answer + "\rx");
  run.Play();
  EXPECT_EQ(run.run().data.M, c.degree);
  const WaitScreen next = run.FirstScreenShowing(std::string("¿Grado del polinomio? ") + c.answer).Next();
  if (c.accepted) {
    EXPECT_EQ(next.Row(1), At(27, "**** ENTRAR DATOS ****"));
  } else {
    // The refusal appears under the question, which still fills row 1, so the screen is not
    // cleared first.
    EXPECT_EQ(next.Row(2), "***** NO ME ES POSIBLE *****");
    EXPECT_EQ(next.Row(3), "Pulse una tecla para continuar...");
  }
}

// Most cases sit on either side of a limit. In the last one 2.5 is rounded to the even 2 before
// the rule is applied, so it is accepted and M becomes 2.
INSTANTIATE_TEST_SUITE_P(Rule, Degree,
                         ::testing::Values(DegreeCase{5, "3", true, 3}, DegreeCase{5, "4", false, 1},
                                           DegreeCase{20, "10", true, 10}, DegreeCase{20, "11", false, 1},
                                           DegreeCase{2, "1", false, 1}, DegreeCase{5, "0", false, 1},
                                           DegreeCase{5, "-1", false, 1}, DegreeCase{5, "2.5", true, 2}),
                         [](const auto& test) {
                           // GoogleTest wants unique names without blanks or signs, so the text
                           // goes through CaseName together with the index.
                           return test_names::CaseName(test.index,
                                                       std::to_string(test.param.pairs) + " pairs degree " + test.param.answer);
                         });

// Here 10 goes out to the main menu and 1 comes back in; neither step may reset the pairs.
TEST(DataEntryMenu, PairsSurviveLeavingAndEnteringAgain) {
  ScriptedRun run("1\r1\r1\r2\r3\rf\r10\r1\r");
  run.Play();
  EXPECT_EQ(run.run().data.N, 3);
  EXPECT_EQ(run.run().data.X[3], 3);
  EXPECT_EQ(run.Row(1), At(27, "**** ENTRAR DATOS ****"));
}

}  // namespace
}  // namespace plinar::testing
