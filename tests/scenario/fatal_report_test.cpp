// The report that ends the run, at the user's own keyboard and screen.
#include <gtest/gtest.h>

#include "console/fatal_report.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

TEST(FatalReport, AtTheUsersOwnScreenAsksForAKeyAndIgnoresKeysTypedBefore) {
  ScriptedRun run("-1\r5\r", true, true);
  run.Play();
  EXPECT_EQ(run.Row(17), "Illegal function call in module PLINAR   at address 0001:0002");
  EXPECT_EQ(run.Row(18), "");
  EXPECT_EQ(run.Row(19), "Hit any key to return to system");
  EXPECT_EQ(run.Row(20), "");
  // The "5" typed ahead was dropped: no farewell, and the key ended the run.
  EXPECT_EQ(run.Row(21), "");
  EXPECT_EQ(run.run().console.screen.Row(), 20);
}

TEST(FatalReport, BreakAtTheUsersOwnScreenAsksForAKeyToo) {
  ScriptedRun run("1\r\x03", true, true);
  run.Play();
  EXPECT_EQ(run.Row(17), "                Elija opción :");
  EXPECT_EQ(run.Row(18), "*Break*");
  EXPECT_EQ(run.Row(19), "");
  EXPECT_EQ(run.Row(20), "Hit any key to return to system");
}

TEST(FatalReport, RedirectedRunsEndWithoutTheKeyPrompt) {
  ScriptedRun run("-1\r");
  run.Play();
  for (int r = 18; r <= 25; ++r) EXPECT_EQ(run.Row(r), "") << "row " << r;
}

TEST(FatalReport, AddressesAreFourHexDigitsTwice) {
  EXPECT_EQ(AddressText(Place::StatsF), "0008:000A");
  EXPECT_EQ(AddressText(Place::ChoiceToItemRange), "0001:0002");
}

}  // namespace
}  // namespace plinar::testing
