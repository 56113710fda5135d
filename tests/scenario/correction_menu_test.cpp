// The correction menu: its screen and dispatch, single values corrected by
// order number, the listing, and pairs added up to the capacity.
#include <gtest/gtest.h>

#include <string>

#include "memory_devices.h"
#include "screen_text.h"
#include "scripted_run.h"
#include "case_name.h"

namespace plinar::testing {
namespace {

// Row 1 of the correction menu, by which the tests tell that the run is back there.
const std::string kTitle = At(27, "**** CORREGIR DATOS ****");
// The 72 characters of text and 8 blanks fill the 80 columns of row 1, so "n,x=" begins row 2.
// Rows are compared without trailing blanks, hence the substr(0, 72) below.
const std::string kCorrectX =
    "Deme el no. de orden, y el valor de x corregido (separados por una coma)        n,x= ";

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += keys;
  return all;
}

// From the main menu: the pairs (1, 2.5), (2, 4), (3, 6.5), then the
// correction menu.
const std::string kThreePairs = "1\r1\r1\r2\r3\rf\r2\r2.5\r4\r6.5\r10\r2\r";

// What the screen shows after one answer at the correction menu.
struct Answer {
  // The answer without its Enter, which the test adds.
  std::string typed;
  std::string row1;  // row 1 of the next screen
};

class CorrectionChoice : public ::testing::TestWithParam<Answer> {};

TEST_P(CorrectionChoice, LeadsToItsItem) {
  ScriptedRun run("2\r" + GetParam().typed + "\r");
  run.Play();
  // The last wait with the whole answer at a prompt is the correction menu's
  // (the main menu's showed only the "2" that opened it).
  EXPECT_EQ(run.LastScreenShowing(ChoicePrompt(GetParam().typed)).Next().Row(1), GetParam().row1) << GetParam().typed;
}

const std::string kMainMenu = "PLINAR - Regresión polinómica por mínimos cuadrados";
const std::string kYPrompt = "Deme el no. de orden, y el valor de y corregido (separados por una coma)";

// A fraction still picks an item: 2.5 leads where 2 does, and 4.5 where 4 does. Leaving takes the
// 5 itself: 5.4 shows the menu again, as 0, 6 and 255 do.
INSTANTIATE_TEST_SUITE_P(Answers, CorrectionChoice,
                         ::testing::Values(Answer{"5", kMainMenu}, Answer{"5.4", kTitle}, Answer{"6", kTitle},
                                           Answer{"0", kTitle}, Answer{"255", kTitle},
                                           Answer{"1", kCorrectX.substr(0, 72)}, Answer{"2", kYPrompt},
                                           Answer{"2.5", kYPrompt}, Answer{"4", "Deme la pareja x,y"},
                                           Answer{"4.5", "Deme la pareja x,y"},
                                           Answer{"3", "************************************* DATOS ************************************"}),
                         test_names::NameFrom<&Answer::typed>());

// A negative choice is a fatal error, unlike 0 or 255, which only bring the menu back.
TEST(CorrectionMenu, MinusOneEndsTheRunWithTheReport) {
  ScriptedRun run("2\r-1\r");
  run.Play();
  EXPECT_EQ(run.Row(13), "Illegal function call in module PLINAR   at address 0001:0002");
}

TEST(CorrectX, ThePromptFillsTheFirstRowAndTheAnswerFollowsNxOnTheSecond) {
  ScriptedRun run(kThreePairs + "1\r2,7\r");
  run.Play();
  EXPECT_EQ(run.FirstScreenShowing("n,x=").Rows(1, 3), Lines({kCorrectX.substr(0, 72), "n,x=", ""}));
  EXPECT_EQ(run.FirstScreenShowing("n,x= 2,7").Next().Row(1), kTitle);
  // X[2] was 2. A correction replaces a value and adds no pair, so N stays 3.
  EXPECT_EQ(run.run().data.X[2], 7);
  EXPECT_EQ(run.run().data.N, 3);
}

TEST(CorrectX, TheListingThenShowsTheNewValue) {
  ScriptedRun run(kThreePairs + "1\r2,7\r3\r");
  run.Play();
  // The title and the headings take rows 1 and 2, so pair 2 stands on row 4; its y is still 4.
  EXPECT_EQ(run.FirstScreenShowing("Pulse una tecla para continuar...").Row(4), " 2             7             4");
}

TEST(CorrectX, ALineWithoutBothItemsIsAskedAgain) {
  ScriptedRun run(kThreePairs + "1\r3\r3,4,5\r3,4\r");
  run.Play();
  // One item is too few and three are too many. Each refused try takes four rows, the prompt's
  // two, a blank one and the message, so the third prompt starts on row 9.
  EXPECT_EQ(run.LastScreenShowing("n,x= 3,4,5").Rows(1, 9),
            Lines({kCorrectX.substr(0, 72), "n,x= 3", "", "Redo from start", kCorrectX.substr(0, 72), "n,x= 3,4,5", "",
                   "Redo from start", kCorrectX.substr(0, 72)}));
  EXPECT_EQ(run.run().data.X[3], 4);
}

// Order numbers and the slot they select: rounded to the nearest, halves to
// the even neighbour; a slot outside 0-200 changes nothing.
struct OrderCase {
  std::string item;  // "1" for CorrectX, "2" for CorrectY
  // Each answer ends in 99, the value looked for in the slot.
  std::string answer;
  int slot;  // -1: refused
};

class OrderNumber : public ::testing::TestWithParam<OrderCase> {};

// The run without the correction gives the expected contents: the run with it may differ from that
// in the chosen slot alone, or nowhere when the answer is refused.
TEST_P(OrderNumber, SelectsTheSlotOrIsRefused) {
  const OrderCase& c = GetParam();
  ScriptedRun before(kThreePairs);
  before.Play();
  // The last x is the key a refusal waits for; after an accepted answer it is merely typed at the
  // menu.
  ScriptedRun run(kThreePairs + c.item + "\r" + c.answer + "\rx");
  run.Play();
  const bool x = c.item == "1";
  const DataSet& was = before.run().data;
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 3);
  // Slot 0 and the slots beyond N are compared too, in both columns, so that a value stored in the
  // wrong place shows.
  for (int s = 0; s <= DataSet::kCapacity; ++s) {
    EXPECT_EQ((x ? data.X : data.Y)[s], s == c.slot ? 99 : (x ? was.X : was.Y)[s]) << c.answer << " slot " << s;
    EXPECT_EQ((x ? data.Y : data.X)[s], (x ? was.Y : was.X)[s]) << c.answer << " slot " << s;
  }
  const std::string typed = (c.item == "1" ? "n,x= " : "n,y= ") + c.answer;
  const WaitScreen next = run.FirstScreenShowing(typed).Next();
  if (c.slot >= 0) {
    EXPECT_EQ(next.Row(1), kTitle);
  } else {
    // The refusal is written below the prompt and the answer, which stay on the screen until a key
    // is pressed.
    EXPECT_EQ(next.Rows(2, 5), Lines({typed, "***** NO ME ES POSIBLE *****", "Pulse una tecla para continuar...", ""}));
    EXPECT_EQ(next.Next().Row(1), kTitle);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, OrderNumber,
    ::testing::Values(OrderCase{"1", "2.5,99", 2}, OrderCase{"1", "3.5,99", 4}, OrderCase{"2", "2.5,99", 2},
                      OrderCase{"2", "3.5,99", 4}, OrderCase{"1", "0,99", 0}, OrderCase{"1", "-0.5,99", 0},
                      OrderCase{"1", "4,99", 4}, OrderCase{"2", "200,99", 200}, OrderCase{"1", "200.4,99", 200},
                      OrderCase{"1", "200.6,99", -1}, OrderCase{"1", "201,99", -1}, OrderCase{"2", "-1,99", -1},
                      OrderCase{"1", "-0.6,99", -1}, OrderCase{"1", "40000,99", -1}, OrderCase{"2", "-40000,99", -1},
                      OrderCase{"1", "1e30,99", -1}),
                         [](const auto& test) {
                           return test_names::CaseName(test.index, "item " + test.param.item + " answer " + test.param.answer);
                         });

TEST(CorrectX, SlotZeroIsChangedButNeverListed) {
  ScriptedRun run(kThreePairs + "1\r0,42\r3\r");
  run.Play();
  EXPECT_EQ(run.run().data.X[0], 42);
  // The headings are followed at once by pair 1, with no row for the 42 in slot 0.
  EXPECT_EQ(run.FirstScreenShowing("Pulse una tecla para continuar...").Rows(2, 6),
            Lines({"n             x             y", " 1             1             2.5", " 2             2             4",
                   " 3             3             6.5", "Pulse una tecla para continuar..."}));
}

// Correcting slot 4 leaves N at 3, so the added pair still goes to slot N + 1 = 4 and replaces the
// 9 and the 8.
TEST(AddPair, AfterASlotBeyondTheDataWasCorrectedOverwritesThatSlot) {
  ScriptedRun run(kThreePairs + "1\r4,9\r2\r4,8\r4\r5,6\r");
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 4);
  EXPECT_EQ(data.X[4], 5);
  EXPECT_EQ(data.Y[4], 6);
}

TEST(AddPair, WithoutPairsMakesPairNumberOne) {
  ScriptedRun run("2\r4\r-1.5,2e3\r3\r");
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 1);
  EXPECT_EQ(data.X[1], -1.5);
  EXPECT_EQ(data.Y[1], 2000);
  // The y typed as 2e3 is listed as 2000.
  EXPECT_EQ(run.FirstScreenShowing("Pulse una tecla para continuar...").Row(3), " 1            -1.5           2000");
}

TEST(AddPair, ANegativeCountFromAFileCountsAsNoPairs) {
  ScriptedRun run("1\r8\rRARO\r10\r2\r4\r7,8\r");
  // With N = -3, N + 1 would be slot -2; the pair must land in slot 1 and N become 1.
  run.devices().AddFile("RARO.DAT", "-3\r\n5,5,1\r\n");
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 1);
  EXPECT_EQ(data.X[1], 7);
  EXPECT_EQ(data.Y[1], 8);
}

TEST(AddPair, ThePairIsReadFirstAndRefusedAtTwoHundred) {
  // Only x values are entered, 199 of them ended by f, which is enough to set the count. That
  // leaves room for one pair: 7,8 takes slot 200, and 9,9 finds no slot.
  ScriptedRun run("1\r1\r" + Repeat("1\r", 199) + "f\r10\r2\r4\r7,8\r4\r9,9\rx");
  run.Play();
  const DataSet& data = run.run().data;
  EXPECT_EQ(data.N, 200);
  // Slot 200 still holds the pair 7,8, so the refused one was not stored over it.
  EXPECT_EQ(data.X[200], 7);
  EXPECT_EQ(data.Y[200], 8);
  // The answer 9,9 stands above the message because the capacity is checked only after the pair is
  // read.
  const WaitScreen refused = run.FirstScreenShowing("Deme la pareja x,y 9,9").Next();
  EXPECT_EQ(refused.Rows(1, 4),
            Lines({"Deme la pareja x,y 9,9", "*** Recuerde que el máximo son 200 ***", "Pulse una tecla para continuar...", ""}));
  EXPECT_EQ(refused.Next().Row(1), kTitle);
}

}  // namespace
}  // namespace plinar::testing
