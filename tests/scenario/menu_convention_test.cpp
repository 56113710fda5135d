// The menus, menu by menu: the screen each waits at, and the choice
// convention: only the exact exit item leaves for the main menu, answers that name no item draw the menu again, lines
// that are not one number are asked again below, and answers that round
// outside 0..255 or beyond 16 bits end the run with the report.
//
// One row a menu: a new menu needs only its row in kMenus.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "menu_screens.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

struct Refusal {
  const char* answer;
  const char* message;  // shown before "Redo from start", or nullptr
};

struct Fatal {
  const char* answer;
  const char* report;
};

struct MenuRow {
  const char* menu;
  std::string reach;                  // keys from start-up to the menu's prompt
  const char* title;                  // a text only this menu's screen shows
  std::string prompt;                 // the prompt's row before the answer
  const char* exit;                   // the exit item's answer; nullptr for none
  std::vector<const char*> redraws;   // answers that draw the menu again
  std::vector<Refusal> refusals;
  std::vector<Fatal> fatal;
  int credit_lines;                   // rows at the top whose wording is free
  std::vector<std::string> screen;    // the rows below them as the menu waits
};

void PrintTo(const MenuRow& row, std::ostream* out) { *out << row.menu; }

// What every menu that reads a menu choice refuses, and what ends the run.
const std::vector<Refusal> kChoiceRefusals = {
    {"abc", nullptr}, {"1,5", nullptr}, {"12abc", nullptr}, {"1e400", "Overflow"}, {"2%x", nullptr},
};
const std::vector<Fatal> kChoiceFatal = {
    {"-1", "Illegal function call in module PLINAR   at address 0001:0002"},
    {"255.6", "Illegal function call in module PLINAR   at address 0001:0002"},
    {"40000", "Overflow in module PLINAR   at address 0001:0001"},
};

// Four pairs on a line and a degree of 1, typed through the data-entry menu.
const std::string kFourPairs = "1\r1\r1\r2\r3\r4\rf\r2\r2\r3\r5\r4\r10\r";

const MenuRow kMenus[] = {
    {"Main", "", "1) Introducir datos", ChoicePrompt(), nullptr, {}, kChoiceRefusals, kChoiceFatal, 4, kMainMenuScreen},
    {"DataEntry", "1\r", "**** ENTRAR DATOS ****", ChoicePrompt(), "10", {"10.2", "9.5", "10.4", "0", "11", "255"},
     kChoiceRefusals, kChoiceFatal, 0, kDataEntryScreen},
    {"Correction", "2\r", "**** CORREGIR DATOS ****", ChoicePrompt(), "5", {"5.4", "4.6", "6", "0", "255"},
     kChoiceRefusals, kChoiceFatal, 0, kCorrectionScreen},
    {"Transformations", "3\r", "14) Menú principal", "     Deme el número de la transfomación", "14",
     {"0", "15", "20", "255"},
     {{"abc", nullptr}, {"1,5", nullptr}, {"12abc", nullptr}, {"40000", "Overflow"}, {"2%x", nullptr}},
     {{"-1", "Illegal function call in module PLINAR   at address 0040:0001"},
      {"300", "Illegal function call in module PLINAR   at address 0040:0001"}},
     0,
     kTransformationsScreen},
    {"Regression", kFourPairs + "4\r", "**** REGRESION ****", ChoicePrompt(), "5", {"5.2", "4.6", "0", "6", "255"},
     kChoiceRefusals, kChoiceFatal, 0, kRegressionScreen},
};

std::string PromptRow(const MenuRow& menu, const std::string& answer) {
  std::string row = menu.prompt + (answer.empty() ? "" : " " + answer);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The screen after the answer was typed and Enter pressed.
std::string ScreenAfter(const MenuRow& menu, const std::string& answer) {
  ScriptedRun run(menu.reach + answer + "\r");
  run.Play();
  return run.LastScreenShowing(PromptRow(menu, answer)).Next().Rows(1, 25);
}

// The rows of the final screen from the one with the typed answer on.
std::vector<std::string> RowsFromAnswer(const ScriptedRun& run, const std::string& answer_row) {
  for (int r = 1; r <= 25; ++r) {
    if (run.Row(r) != answer_row) continue;
    std::vector<std::string> rows;
    for (int k = r; k <= 25; ++k) rows.push_back(run.Row(k));
    return rows;
  }
  ADD_FAILURE() << "no row reads \"" << answer_row << "\"";
  return {};
}

class MenuConvention : public ::testing::TestWithParam<MenuRow> {};

TEST_P(MenuConvention, ScreenIsExact) {
  const MenuRow& menu = GetParam();
  ScriptedRun run(menu.reach);
  run.Play();
  // The menu's first wait is for the first key of the choice.
  const WaitScreen waiting = run.FirstScreenShowing(menu.title);
  for (int r = 1; r <= menu.credit_lines; ++r) {
    EXPECT_FALSE(waiting.Row(r).empty()) << "credit line " << r;
    EXPECT_LT(waiting.Row(r).size(), 80u);
    EXPECT_NE(waiting.Row(r)[0], ' ');
  }
  EXPECT_EQ(waiting.Rows(menu.credit_lines + 1, 25), ScreenFrom(menu.credit_lines + 1, menu.screen));
}

// The menus that have an exit item: all but the main menu.
class MenuExit : public ::testing::TestWithParam<MenuRow> {};

std::vector<MenuRow> MenusWithAnExit() {
  std::vector<MenuRow> menus;
  std::copy_if(std::begin(kMenus), std::end(kMenus), std::back_inserter(menus),
               [](const MenuRow& menu) { return menu.exit != nullptr; });
  return menus;
}

TEST_P(MenuExit, OnlyTheExactExitItemLeadsToTheMainMenu) {
  const MenuRow& menu = GetParam();
  const std::string after = ScreenAfter(menu, menu.exit);
  EXPECT_NE(after.find(At(27, "1) Introducir datos")), std::string::npos) << after;
  EXPECT_EQ(after.find(menu.title), std::string::npos) << after;
}

TEST_P(MenuConvention, AnswersThatRunNoItemDrawTheMenuAgain) {
  const MenuRow& menu = GetParam();
  for (const char* answer : menu.redraws) {
    SCOPED_TRACE(answer);
    const std::string after = ScreenAfter(menu, answer);
    // Cleared and drawn from the top: the answer is gone, the prompt is new.
    EXPECT_NE(after.find(menu.title), std::string::npos) << after;
    EXPECT_EQ(after.find(PromptRow(menu, answer)), std::string::npos) << after;
    EXPECT_NE(after.find(PromptRow(menu, "")), std::string::npos) << after;
  }
}

TEST_P(MenuConvention, ALineThatIsNoNumberIsAskedAgainBelow) {
  const MenuRow& menu = GetParam();
  for (const Refusal& refusal : menu.refusals) {
    SCOPED_TRACE(refusal.answer);
    ScriptedRun run(menu.reach + refusal.answer + "\r");
    run.Play();
    std::vector<std::string> expected = {PromptRow(menu, refusal.answer), ""};
    if (refusal.message != nullptr) expected.push_back(refusal.message);
    expected.push_back("Redo from start");
    expected.push_back(PromptRow(menu, ""));
    expected.push_back("*Break*");  // the end of the keys
    std::vector<std::string> rows = RowsFromAnswer(run, expected[0]);
    rows.resize(std::min(rows.size(), expected.size()));
    EXPECT_EQ(rows, expected);
    // Asked again without drawing the menu anew.
    EXPECT_NE(run.Rows(1, 25).find(menu.title), std::string::npos);
  }
}

TEST_P(MenuConvention, AChoiceOutsideTheRangeEndsTheRunWithTheReport) {
  const MenuRow& menu = GetParam();
  for (const Fatal& fatal : menu.fatal) {
    SCOPED_TRACE(fatal.answer);
    // The keys after the answer are never read.
    ScriptedRun run(menu.reach + fatal.answer + "\r5\r5\r");
    run.Play();
    std::vector<std::string> rows = RowsFromAnswer(run, PromptRow(menu, fatal.answer));
    rows.resize(std::min<std::size_t>(rows.size(), 4));
    EXPECT_EQ(rows, (std::vector<std::string>{PromptRow(menu, fatal.answer), "", fatal.report, ""}));
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuConvention, ::testing::ValuesIn(kMenus),
                         [](const auto& test) { return std::string(test.param.menu); });
INSTANTIATE_TEST_SUITE_P(Menus, MenuExit, ::testing::ValuesIn(MenusWithAnExit()),
                         [](const auto& test) { return std::string(test.param.menu); });

}  // namespace
}  // namespace plinar::testing
