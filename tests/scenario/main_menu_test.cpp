// The main menu, the menu choice convention and the end of the run.
#include <gtest/gtest.h>

#include "screen_text.h"
#include "scripted_run.h"
#include "case_name.h"

namespace plinar::testing {
namespace {

// Plays scripted keys through whole runs that start at the main menu, then compares rows of the
// recorded screens with exact text. An answer is rounded to an integer before it picks a menu,
// ends the run with the farewell or ends it with an error report, while a line that is not one
// number is asked again. Play must come before any look at the screen. A script may stop at any
// prompt, because the end of its keys breaks the run there.
TEST(MainMenu, FiveEndsWithTheFarewellBelowThePrompt) {
  ScriptedRun run("5\r");
  run.Play();
  EXPECT_EQ(run.Row(7), At(30, "** OPCIONES **"));
  EXPECT_EQ(run.Row(15), ChoicePrompt("5"));
  EXPECT_EQ(run.Row(16), "");
  EXPECT_EQ(run.Row(17), "Fin del programa, que tenga un buen día.");
  EXPECT_EQ(run.Row(18), "");
  EXPECT_EQ(run.run().console.screen.Row(), 18);
}

// What the screen shows after one answer at the main menu.
struct ChoiceCase {
  const char* answer;
  const char* row1;  // row 1 of the next screen ("" for the main menu's first credit line)
};

class MainMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The first screen showing the typed answer is still the main menu waiting for Enter, so Next()
// gives the screen that the answer led to.
TEST_P(MainMenuChoice, LeadsToItsMenu) {
  const ChoiceCase& c = GetParam();
  ScriptedRun run(std::string(c.answer) + "\r");
  run.Play();
  EXPECT_EQ(run.FirstScreenShowing(ChoicePrompt(c.answer)).Next().Row(1), c.row1) << "answer " << c.answer;
}

// The 26 leading spaces put the title in column 27, since Row returns a row with its indentation.
const char* const kDataEntry = "                          **** ENTRAR DATOS ****";
const char* const kTooFew = "** Creo que el no. de datos es insuficiente **";
const char* const kCorrection = "                          **** CORREGIR DATOS ****";

// Halves round to the even neighbour: 2.5 gives 2, while 3.5 and 4.5 both give 4. An answer in
// 0..255 that names no item opens data entry, so 5.5, which becomes 6, does not end the run.
INSTANTIATE_TEST_SUITE_P(Answers, MainMenuChoice,
                         ::testing::Values(ChoiceCase{"1", kDataEntry}, ChoiceCase{"0", kDataEntry},
                                           ChoiceCase{"", kDataEntry}, ChoiceCase{"6", kDataEntry},
                                           ChoiceCase{"7", kDataEntry}, ChoiceCase{"255", kDataEntry},
                                           ChoiceCase{"1.4", kDataEntry}, ChoiceCase{"-0.4", kDataEntry},
                                           ChoiceCase{"5.5", kDataEntry}, ChoiceCase{"9.5", kDataEntry},
                                           ChoiceCase{"10", kDataEntry}, ChoiceCase{"4", kTooFew},
                                           ChoiceCase{"4.5", kTooFew}, ChoiceCase{"3.5", kTooFew},
                                           ChoiceCase{"2", kCorrection}, ChoiceCase{"2.5", kCorrection}),
                         test_names::NameFrom<&ChoiceCase::answer>());

// The rounded value is what counts here, unlike in the correction menu, where 5.4 only draws the
// menu again.
TEST(MainMenu, FivePointFourRoundsToFiveAndEndsTheRun) {
  ScriptedRun run("5.4\r");
  run.Play();
  EXPECT_EQ(run.Row(17), "Fin del programa, que tenga un buen día.");
}

struct FatalCase {
  const char* answer;
  const char* report;
};

class MainMenuFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(MainMenuFatal, EndsTheRunWithTheReport) {
  ScriptedRun run(std::string(GetParam().answer) + "\r5\r");
  run.Play();
  EXPECT_EQ(run.Row(15), ChoicePrompt(GetParam().answer));
  EXPECT_EQ(run.Row(16), "");
  EXPECT_EQ(run.Row(17), GetParam().report);
  EXPECT_EQ(run.Row(18), "");
  // One wait for each key of the answer and its Enter, and the last look at
  // the screen: the "5" after it is never read.
  EXPECT_EQ(run.Waits(), std::string(GetParam().answer).size() + 2);
}

// The 16-bit limit is checked before the range 0..255: -32768.6 rounds to -32769 and overflows,
// while -0.6 and 255.6 become -1 and 256, which fit but are refused as choices.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainMenuFatal,
    ::testing::Values(FatalCase{"-1", "Illegal function call in module PLINAR   at address 0001:0002"},
                      FatalCase{"-0.6", "Illegal function call in module PLINAR   at address 0001:0002"},
                      FatalCase{"255.6", "Illegal function call in module PLINAR   at address 0001:0002"},
                      FatalCase{"40000", "Overflow in module PLINAR   at address 0001:0001"},
                      FatalCase{"-32768.6", "Overflow in module PLINAR   at address 0001:0001"}),
                         test_names::NameFrom<&FatalCase::answer>());

TEST(MainMenu, ARefusedAnswerIsAskedAgainBelow) {
  ScriptedRun run("abc\r1,5\r1e400\r5\r");
  run.Play();
  // Four line ends on row 24 scrolled the menu up by four rows.
  const char* expected[] = {
      "                Elija opción : abc",
      "",
      "Redo from start",
      "                Elija opción : 1,5",
      "",
      "Redo from start",
      "                Elija opción : 1e400",
      "",
      "Overflow",
      "Redo from start",
      "                Elija opción : 5",
      "",
      "Fin del programa, que tenga un buen día.",
      "",
  };
  // The first prompt moved from row 15 to row 11, so expected[0] belongs to row 11 and the 14
  // entries reach row 24.
  for (int r = 11; r <= 24; ++r) EXPECT_EQ(run.Row(r), expected[r - 11]) << "row " << r;
  // The title moved from row 7 to row 3 with the scroll, which shows that a refusal does not
  // redraw the menu.
  EXPECT_EQ(run.Row(3), At(30, "** OPCIONES **"));
}

// Without Enter there is no empty row: the break text stands directly below the prompt, not two
// rows down like an error report.
TEST(MainMenu, CtrlCAtThePromptEndsTheRunWithBreak) {
  ScriptedRun run("12\x03");
  run.Play();
  EXPECT_EQ(run.Row(15), ChoicePrompt("12"));
  EXPECT_EQ(run.Row(16), "*Break*");
  EXPECT_EQ(run.Row(17), "");
}

TEST(MainMenu, TheEndOfTheKeysActsAsCtrlC) {
  ScriptedRun run("1");
  run.Play();
  EXPECT_EQ(run.Row(15), ChoicePrompt("1"));
  EXPECT_EQ(run.Row(16), "*Break*");
}

}  // namespace
}  // namespace plinar::testing
