// The transformations menu: its screen, its answers, the twelve transforms of
// a column and the failures that end the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu_screens.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

const std::string kTitle = kTransformationsScreen.front();
const std::string kPrompt = kTransformationsScreen.back();

// The number prompt as its row shows it with the typed answer; the prompt's
// own trailing blank stands between them.
std::string NumberPrompt(const std::string& answer) { return kPrompt + " " + answer; }

std::string Report(const std::string& message, const std::string& address) {
  return message + " in module PLINAR   at address " + address;
}

// The keys that type the pairs in through the data-entry menu and then open
// the transformations menu.
std::string OpenWithPairs(const std::vector<std::string>& xs, const std::vector<std::string>& ys) {
  std::string keys = "1\r1\r";
  for (const std::string& x : xs) keys += x + "\r";
  keys += "f\r2\r";
  for (const std::string& y : ys) keys += y + "\r";
  return keys + "10\r3\r";
}

// 1, 2, 3, ... as typed, for the column a case leaves alone.
std::vector<std::string> Counting(std::size_t n) {
  std::vector<std::string> typed;
  for (std::size_t i = 1; i <= n; ++i) typed.push_back(std::to_string(i));
  return typed;
}

void ExpectScreen(const ScriptedRun& run, std::size_t wait) {
  EXPECT_EQ(run.RowsAtWait(wait, 1, 25), ScreenFrom(1, kTransformationsScreen));
}

// The wait for the first key after an answer was ended with Enter: the first
// wait at which row r shows the whole answer and the next wait does not show
// it typed further.
std::size_t WaitAfter(const ScriptedRun& run, int r, const std::string& row_text) {
  for (std::size_t k = 0; k + 1 < run.Waits(); ++k) {
    if (run.RowAtWait(k, r) != row_text) continue;
    const std::string next = run.RowAtWait(k + 1, r);
    if (next.size() > row_text.size() && next.compare(0, row_text.size(), row_text) == 0) continue;
    return k + 1;
  }
  ADD_FAILURE() << "no answer \"" << row_text << "\" on row " << r;
  return 0;
}

TEST(TransformationsMenu, IsOpenedByTheMainMenuChoicesThatRoundTo3) {
  for (const char* answer : {"3", "2.6", "3.4"}) {
    ScriptedRun run(std::string(answer) + "\r");
    run.Play();
    ExpectScreen(run, WaitAfter(run, 15, ChoicePrompt(answer)));
  }
}

TEST(TransformationsMenu, NumbersThatSelectNothingDrawTheSameScreenAgain) {
  // 15 and 255 are in range but name no item; -0.4 rounds to 0.
  ScriptedRun run("3\r0\r20\r15\r255\r-0.4\r14\r");
  run.Play();
  for (const char* answer : {"0", "20", "15", "255", "-0.4"}) {
    SCOPED_TRACE(answer);
    ExpectScreen(run, WaitAfter(run, 21, NumberPrompt(answer)));
  }
}

TEST(TransformationsMenu, NumbersBelow0OrAbove255EndTheRun) {
  for (const char* answer : {"-1", "300", "256", "32767"}) {
    ScriptedRun run(std::string("3\r") + answer + "\r14\r");
    run.Play();
    EXPECT_EQ(run.Row(21), NumberPrompt(answer)) << answer;
    EXPECT_EQ(run.Row(22), "") << answer;
    EXPECT_EQ(run.Row(23), Report("Illegal function call", "0040:0001")) << answer;
  }
}

TEST(TransformationsMenu, TheNumberIsASixteenBitIntegerOfTheLineInput) {
  // "abc" and 40000 are refused on the same screen; 14.4 rounds to 14 and
  // leaves, where the other menus want their exit number exactly.
  ScriptedRun run("3\rabc\r40000\r14.4\r");
  run.Play();
  EXPECT_EQ(run.RowsAtWait(WaitAfter(run, 24, NumberPrompt("40000")) - 1, 21, 24), Lines({
                NumberPrompt("abc"),
                "",
                "Redo from start",
                NumberPrompt("40000")}));
  const std::size_t main_menu = WaitAfter(run, 24, NumberPrompt("14.4"));
  EXPECT_EQ(run.RowsAtWait(main_menu - 1, 20, 24), Lines({
                NumberPrompt("40000"),
                "",
                "Overflow",
                "Redo from start",
                NumberPrompt("14.4")}));
  EXPECT_EQ(run.RowAtWait(main_menu, 9), At(27, "1) Introducir datos"));
}

TEST(TransformationsMenu, AHalfRoundsToTheEvenItem) {
  ScriptedRun run(OpenWithPairs({"1"}, {"1"}) + "2.5\r3\r14\r");  // 2: y + cte
  run.Play();
  EXPECT_EQ(run.run().data.X[1], 1);
  EXPECT_EQ(run.run().data.Y[1], 4);
}

TEST(TransformationsMenu, ViewDataLeadsBackToThisScreen) {
  // The blank and Enter after 13 end the listing's key wait, or, should the
  // listing not wait, are an empty answer that draws the screen again.
  ScriptedRun run(OpenWithPairs({"1", "2"}, {"3", "4"}) + "13\r \r14\r");
  run.Play();
  const std::size_t after = WaitAfter(run, 21, NumberPrompt("13"));
  bool back = false;
  for (std::size_t k = after; k < run.Waits() && !back; ++k)
    back = run.RowAtWait(k, 1) == kTitle && run.RowAtWait(k, 21) == kPrompt;
  EXPECT_TRUE(back);
  EXPECT_EQ(run.run().data.X[2], 2);  // the listing changes nothing
  EXPECT_EQ(run.Row(9), At(27, "1) Introducir datos"));
}

TEST(TransformationsMenu, FourteenLeadsToTheMainMenuWithEveryMenuAtItsColumns) {
  // A transform, a redraw and a data view on the way, then the main menu and
  // the data-entry menu.
  ScriptedRun run(OpenWithPairs({"1"}, {"1"}) + "1\r2\r0\r13\r \r14\r1\r");
  run.Play();
  const std::size_t main_menu = WaitAfter(run, 21, NumberPrompt("14"));
  EXPECT_EQ(run.RowsAtWait(main_menu, 5, 15), ScreenFrom(5, kMainMenuScreen, 15));
  EXPECT_EQ(run.Rows(1, 7), ScreenFrom(1, kDataEntryScreen, 7));
}

TEST(TransformationsMenu, TheConstantPromptsFollowTheAnswerWithoutATab) {
  ScriptedRun run(OpenWithPairs({"1"}, {"1"}) + "1\r2\r8\r3\r14\r");
  run.Play();
  const std::size_t constant = WaitAfter(run, 21, NumberPrompt("1"));
  EXPECT_EQ(run.RowsAtWait(constant, 20, 23), Lines({"", NumberPrompt("1"), "Deme el valor de la cte =", ""}));
  const std::size_t exponent = WaitAfter(run, 21, NumberPrompt("8"));
  EXPECT_EQ(run.RowsAtWait(exponent, 21, 23), Lines({NumberPrompt("8"), "Deme el valor del exponente =", ""}));
  EXPECT_EQ(run.run().data.X[1], 3);
  EXPECT_EQ(run.run().data.Y[1], 1);
}

TEST(TransformationsMenu, TheConstantIsASingleOfTheLineInput) {
  // 1e39 lies beyond the single range, though not beyond the double one.
  ScriptedRun run(OpenWithPairs({"1"}, {"1"}) + "1\r1e39\r2\r14\r");
  run.Play();
  const std::size_t at = WaitAfter(run, 24, "Deme el valor de la cte =2") - 1;
  EXPECT_EQ(run.RowsAtWait(at, 19, 24), Lines({
                NumberPrompt("1"),
                "Deme el valor de la cte =1e39",
                "",
                "Overflow",
                "Redo from start",
                "Deme el valor de la cte =2"}));
  EXPECT_EQ(run.run().data.X[1], 3);
}

TEST(TransformationsMenu, TransformsFollowOneAnother) {
  // (2 + 3)^2, then its reciprocal, each on the screen drawn afresh.
  ScriptedRun run(OpenWithPairs({"2"}, {"7"}) + "1\r3\r7\r2\r5\r14\r");
  run.Play();
  ExpectScreen(run, WaitAfter(run, 22, "Deme el valor de la cte =3"));
  ExpectScreen(run, WaitAfter(run, 22, "Deme el valor del exponente =2"));
  EXPECT_EQ(run.run().data.X[1], 0.04);
  EXPECT_EQ(run.run().data.Y[1], 7);
}

// One transform of the x or y column of a small data set, the other column
// holding 1, 2, 3, ...
struct TransformCase {
  const char* name;
  int item;
  const char* constant;  // typed at the constant prompt; nullptr when none is asked
  std::vector<std::string> typed;
  std::vector<double> expected;
  int ulps;  // 0: exactly; logarithms and powers may differ in the last bits
};

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class Transforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, ChangeTheirColumnOnly) {
  const TransformCase& c = GetParam();
  const bool on_x = c.item % 2 == 1;
  const std::vector<std::string> other = Counting(c.typed.size());
  std::string keys = on_x ? OpenWithPairs(c.typed, other) : OpenWithPairs(other, c.typed);
  keys += std::to_string(c.item) + "\r";
  if (c.constant != nullptr) keys += std::string(c.constant) + "\r";
  ScriptedRun run(keys + "14\r");
  run.Play();
  ASSERT_EQ(run.Row(9), At(27, "1) Introducir datos"));  // the run went on to the main menu
  const DataSet& data = run.run().data;
  const auto& changed = on_x ? data.X : data.Y;
  const auto& kept = on_x ? data.Y : data.X;
  ASSERT_EQ(data.N, static_cast<int>(c.typed.size()));
  for (std::size_t i = 1; i <= c.typed.size(); ++i) {
    const double expected = c.expected[i - 1];
    const double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
    if (c.ulps == 0) {
      EXPECT_EQ(changed[i], expected) << "pair " << i;
    } else {
      EXPECT_LE(std::fabs(changed[i] - expected), c.ulps * ulp) << "pair " << i << ": " << changed[i];
    }
    EXPECT_EQ(kept[i], static_cast<double>(i)) << "pair " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TheTwelve, Transforms,
    ::testing::Values(
        TransformCase{"XPlus2", 1, "2", {"10", "-2", ".5"}, {12, 0, 2.5}, 0},
        // The constant takes part as the single 0.10000000149011612.
        TransformCase{"XPlusOneTenth", 1, "0.1", {"4", "100", ".5"},
                      {4.100000001490116, 100.10000000149012, 0.6000000014901161}, 0},
        TransformCase{"YPlus5", 2, "5", {"10", "-2", ".5"}, {15, 3, 5.5}, 0},
        TransformCase{"XTimesOneTenth", 3, "0.1", {"10", "-2", ".5"},
                      {1.0000000149011612, -0.20000000298023224, 0.05000000074505806}, 0},
        TransformCase{"YTimes4", 4, "4", {"10", "-2", ".5"}, {40, -8, 2}, 0},
        TransformCase{"XReciprocal", 5, nullptr, {"10", "-2", ".5"}, {0.1, -0.5, 2}, 0},
        TransformCase{"YReciprocal", 6, nullptr, {"4", "-.25", "3"}, {0.25, -4, 0.3333333333333333}, 0},
        TransformCase{"XCubed", 7, "3", {"-2", "1.5", "10"}, {-8, 3.375, 1000}, 0},
        TransformCase{"XSquared", 7, "2", {"-2", "1.5", "10"}, {4, 2.25, 100}, 0},
        TransformCase{"XToTheZero", 7, "0", {"0", "-2", "7.5"}, {1, 1, 1}, 0},
        TransformCase{"XSquaredTooSmallIsZero", 7, "2", {"1e-200", "-1e-170"}, {0, 0}, 0},
        TransformCase{"YSquareRoot", 8, "0.5", {"4", "2.25", "0"}, {2, 1.5, 0}, 0},
        TransformCase{"YToTheMinus2", 8, "-2", {"-2", "4", ".5"}, {0.25, 0.0625, 4}, 0},
        TransformCase{"YToTheMinus1", 8, "-1", {"-2", "-.5"}, {-0.5, -2}, 0},
        // 10 to the single 0.10000000149011612, not to 0.1 (1.2589254117941673).
        TransformCase{"YToTheOneTenth", 8, "0.1", {"10"}, {1.2589254161136902}, 1},
        TransformCase{"XDecimalLog", 9, nullptr, {"100", ".001", "1"}, {2, -3, 0}, 1},
        TransformCase{"YDecimalLog", 10, nullptr, {"1000", "10", ".1"}, {3, 1, -1}, 1},
        TransformCase{"XNaturalLog", 11, nullptr, {"1", "2.718281828459045", ".5"}, {0, 1, -0.6931471805599453}, 1},
        TransformCase{"YNaturalLog", 12, nullptr, {"1", "10", "2"}, {0, 2.302585092994046, 0.6931471805599453}, 1}),
    [](const ::testing::TestParamInfo<TransformCase>& test) { return std::string(test.param.name); });

// A transform that meets a value it cannot take ends the run at that pair,
// with the pairs before it already changed.
struct FailureCase {
  const char* name;
  int item;
  const char* constant;
  std::vector<std::string> typed;
  std::string report;
  std::vector<double> after;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TransformFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TransformFailures, EndTheRunAtThatPair) {
  const FailureCase& c = GetParam();
  const bool on_x = c.item % 2 == 1;
  const std::vector<std::string> other = Counting(c.typed.size());
  std::string keys = on_x ? OpenWithPairs(c.typed, other) : OpenWithPairs(other, c.typed);
  keys += std::to_string(c.item) + "\r";
  if (c.constant != nullptr) keys += std::string(c.constant) + "\r";
  ScriptedRun run(keys + "14\r5\r");
  run.Play();
  // The report follows the last answer after an empty row; a report after
  // the constant's answer has scrolled the screen by one row.
  if (c.constant != nullptr) {
    EXPECT_EQ(run.Row(20), NumberPrompt(std::to_string(c.item)));
    EXPECT_EQ(run.Row(21), std::string(c.item == 7 || c.item == 8 ? "Deme el valor del exponente ="
                                                                    : "Deme el valor de la cte =") +
                               c.constant);
  } else {
    EXPECT_EQ(run.Row(21), NumberPrompt(std::to_string(c.item)));
  }
  EXPECT_EQ(run.Row(22), "");
  EXPECT_EQ(run.Row(23), c.report);
  EXPECT_EQ(run.Row(24), "");
  EXPECT_EQ(run.Row(25), "");
  const DataSet& data = run.run().data;
  const auto& changed = on_x ? data.X : data.Y;
  for (std::size_t i = 1; i <= c.after.size(); ++i) EXPECT_EQ(changed[i], c.after[i - 1]) << "pair " << i;
}

INSTANTIATE_TEST_SUITE_P(
    ThePartsTable, TransformFailures,
    ::testing::Values(
        FailureCase{"XReciprocalOfZero", 5, nullptr, {"2", "0", "4"}, Report("Division by zero", "0040:0004"),
                    {0.5, 0, 4}},
        FailureCase{"YReciprocalOfZero", 6, nullptr, {"0"}, Report("Division by zero", "0040:0004"), {0}},
        FailureCase{"ReciprocalBeyondTheRange", 5, nullptr, {"1e-310"}, Report("Overflow", "0040:0004"), {1e-310}},
        FailureCase{"XDecimalLogOfZero", 9, nullptr, {"10", "0"}, Report("Illegal function call", "0040:0006"),
                    {1, 0}},
        FailureCase{"YDecimalLogOfANegative", 10, nullptr, {"-1"}, Report("Illegal function call", "0040:0006"),
                    {-1}},
        FailureCase{"XNaturalLogOfZero", 11, nullptr, {"0"}, Report("Illegal function call", "0040:0007"), {0}},
        FailureCase{"YNaturalLogOfANegative", 12, nullptr, {"1", "-5", "2"},
                    Report("Illegal function call", "0040:0007"), {0, -5, 2}},
        FailureCase{"NegativeXToAHalf", 7, "0.5", {"4", "-2"}, Report("Illegal function call", "0040:0005"),
                    {2, -2}},
        FailureCase{"NegativeYToAHalf", 8, "0.5", {"-4"}, Report("Illegal function call", "0040:0005"), {-4}},
        FailureCase{"ZeroToANegativePower", 8, "-1", {"4", "0", "2"}, Report("Illegal function call", "0040:0005"),
                    {0.25, 0, 2}},
        FailureCase{"PowerBeyondTheRange", 7, "2", {"1e200"}, Report("Overflow", "0040:0005"), {1e200}},
        FailureCase{"XProductBeyondTheRange", 3, "1e10", {"1", "1e300"}, Report("Overflow", "0040:0003"),
                    {1e10, 1e300}},
        FailureCase{"YProductBeyondTheRange", 4, "-1e10", {"-1e300"}, Report("Overflow", "0040:0003"), {-1e300}}),
    [](const ::testing::TestParamInfo<FailureCase>& test) { return std::string(test.param.name); });

TEST(TransformationsMenu, WithoutPairsTheConstantIsStillAskedAndNothingChanges) {
  // x 1, 2, 3 typed, then an x entry ended at once: N is 0 and the slots keep
  // their values.
  const struct {
    int item;
    const char* prompt;
  } cases[] = {{1, "Deme el valor de la cte ="},     {2, "Deme el valor de la cte ="},
               {3, "Deme el valor de la cte ="},     {4, "Deme el valor de la cte ="},
               {7, "Deme el valor del exponente ="}, {8, "Deme el valor del exponente ="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string item = std::to_string(c.item);
    ScriptedRun run("1\r1\r1\r2\r3\rf\r1\rf\r10\r3\r" + item + "\r5\r14\r");
    run.Play();
    EXPECT_EQ(run.RowAtWait(WaitAfter(run, 21, NumberPrompt(item)), 22), c.prompt);
    ExpectScreen(run, WaitAfter(run, 22, std::string(c.prompt) + "5"));
    const DataSet& data = run.run().data;
    EXPECT_EQ(data.N, 0);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(data.X[i], i);
      EXPECT_EQ(data.Y[i], 0);
    }
  }
}

TEST(TransformationsMenu, OnlyPairsOneToNChange) {
  // Three pairs, then one x: pairs 2 and 3 are slots beyond N. A log of the
  // 0 in y slot 2 would end the run; a reciprocal of x slot 0 likewise.
  ScriptedRun run("1\r1\r1\r2\r3\rf\r2\r4\r0\r5\r1\r8\rf\r10\r3\r5\r12\r14\r");
  run.Play();
  ASSERT_EQ(run.Row(9), At(27, "1) Introducir datos"));
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 1);
  EXPECT_EQ(data.X[1], 0.125);
  EXPECT_EQ(data.X[2], 2);
  EXPECT_EQ(data.X[3], 3);
  EXPECT_EQ(data.Y[1], 1.3862943611198906);
  EXPECT_EQ(data.Y[2], 0);
  EXPECT_EQ(data.Y[3], 5);
  EXPECT_EQ(data.X[0], 0);
}

}  // namespace
}  // namespace plinar::testing
