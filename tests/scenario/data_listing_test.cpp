// The listings of the pairs: on the screen with its banner, heads, scrolling
// and key wait; on the printer with its heads, zones and CR LF.
#include <gtest/gtest.h>

#include <string>

#include "console/output.h"
#include "memory_devices.h"
#include "report_text.h"
#include "screen_text.h"
#include "scripted_run.h"
#include "case_name.h"

namespace plinar::testing {
namespace {

const std::string kBanner = "************************************* DATOS ************************************";

// Keys from the main menu to the data-entry menu holding the pairs (x, y).
std::string EnterPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string keys = "1\r1\r";
  for (const auto& pair : pairs) keys += pair.first + "\r";
  keys += "f\r2\r";
  for (const auto& pair : pairs) keys += pair.second + "\r";
  return keys;
}

// The first three print zones of a row.
std::string Zones(const std::string& a, const std::string& b, const std::string& c) {
  auto zone = [](const std::string& text) { return text + std::string(text.size() < 14 ? 14 - text.size() : 0, ' '); };
  return zone(a) + zone(b) + c;
}

// The screen at the key wait of the listing.
WaitScreen ListingWait(const ScriptedRun& run) { return run.FirstScreenShowing("Pulse una tecla para continuar..."); }

TEST(ViewData, WithoutPairsShowsTheBannerTheHeadsAndTheKeyWait) {
  ScriptedRun run("1\r6\r");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  EXPECT_EQ(listing.Rows(1, 4), Lines({kBanner, "n             x             y", "Pulse una tecla para continuar...", ""}));
  EXPECT_EQ(listing.Rows(5, 25), std::string(20, '\n'));
}

TEST(ViewData, ThreePairsInThreeZonesAfterTheBannerWithNoEmptyRow) {
  ScriptedRun run(EnterPairs({{"1", "2.5"}, {"2", "4"}, {"3", "6.5"}}) + "6\r");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  EXPECT_EQ(listing.Rows(1, 7), Lines({
                                         kBanner,
                                         "n             x             y",
                                         " 1             1             2.5",
                                         " 2             2             4",
                                         " 3             3             6.5",
                                         "Pulse una tecla para continuar...",
                                         "",
                                     }));
  EXPECT_EQ(listing.Row(8), "");
}

TEST(ViewData, OrderNumbersInSingleAndValuesInDoublePrecisionText) {
  ScriptedRun run(EnterPairs({{"0.1", "-1e20"}, {"123456789.12345678", "1e-17"}}) + "6\r");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  EXPECT_EQ(listing.Row(3), Zones(" 1", " .1", "-1D+20"));
  // A long x item pushes the y item on to the fourth zone.
  EXPECT_EQ(listing.Row(4), " 2" + std::string(12, ' ') + " 123456789.1234568" + std::string(10, ' ') + " 1D-17");
}

TEST(ViewData, FortyPairsScrollSoTheLastStandAboveTheKeyWait) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 1; i <= 40; ++i) pairs.emplace_back(std::to_string(10 * i), std::to_string(-i));
  ScriptedRun run(EnterPairs(pairs) + "6\r");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  // Banner, heads and pairs 1-18 have left the top: rows 1-22 hold pairs
  // 19-40, the key-wait line follows and the cursor waits on the row below.
  for (int r = 1; r <= 22; ++r) {
    const int i = r + 18;
    const std::string n = std::to_string(i), x = std::to_string(10 * i);
    EXPECT_EQ(listing.Row(r), Zones(' ' + n, ' ' + x, '-' + n)) << "row " << r;
  }
  EXPECT_EQ(listing.Row(23), "Pulse una tecla para continuar...");
  EXPECT_EQ(listing.Row(24), "");
  EXPECT_EQ(listing.Row(25), "");
  EXPECT_EQ(run.FirstWaitShowing(kBanner), -1);
}

TEST(ViewData, SlotZeroAndSlotsAboveNNeverAppear) {
  // Four x values, then x entry again with two, and slot 0 corrected: slots
  // 0, 3 and 4 hold values that are no data.
  ScriptedRun run("1\r1\r7\r8\r9\r9\rf\r1\r1\r2\rf\r2\r5\r6\r10\r2\r1\r0,99\r3\r");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  EXPECT_EQ(listing.Rows(3, 5), Lines({Zones(" 1", " 1", " 5"), Zones(" 2", " 2", " 6"), "Pulse una tecla para continuar..."}));
  EXPECT_EQ(run.run().data.X[0], 99);
  EXPECT_EQ(run.run().data.X[3], 9);
}

TEST(ViewData, TheKeyEndsTheWaitAndTheMenuDrawsItselfAgain) {
  ScriptedRun run("1\r6\rx");
  run.Play();
  const WaitScreen listing = ListingWait(run);
  EXPECT_EQ(listing.Next().Row(1), At(27, "**** ENTRAR DATOS ****"));
}

// The bytes of the printer listing for the pairs (1, 2.5), (2, 4), (3, 6.5).
const std::string kThreePairsPrinted =
    "Dato          X             Y\r\n"
    " 1             1             2.5 \r\n"
    " 2             2             4 \r\n"
    " 3             3             6.5 \r\n";

TEST(PrintData, WritesTheHeadsAndOneLineAPairAndNothingOnTheScreen) {
  ScriptedRun run(EnterPairs({{"1", "2.5"}, {"2", "4"}, {"3", "6.5"}}) + "9\r");
  run.Play();
  EXPECT_EQ(run.devices().Printed(), kThreePairsPrinted);
  EXPECT_EQ(run.devices().ListingsEnded(), 1);
  // Straight back to the data-entry menu: no key wait, nothing shown.
  EXPECT_EQ(run.LastScreenShowing(ChoicePrompt("9")).Next().Row(1), At(27, "**** ENTRAR DATOS ****"));
  EXPECT_EQ(run.FirstWaitShowing("Dato"), -1);
  EXPECT_EQ(run.FirstWaitShowing("Pulse una tecla"), -1);
}

TEST(PrintData, WithoutPairsPrintsOnlyTheHeads) {
  ScriptedRun run("1\r9\r");
  run.Play();
  EXPECT_EQ(run.devices().Printed(), "Dato          X             Y\r\n");
}

TEST(PrintData, ThePortIsOpenedOnceAndKeptForTheRun) {
  ScriptedRun run("1\r9\r1\r4\rf\r9\r");
  run.Play();
  EXPECT_EQ(run.devices().Printed(), "Dato          X             Y\r\n"
                                     "Dato          X             Y\r\n"
                                     " 1             4             0 \r\n");
  EXPECT_EQ(run.devices().PrinterOpens(), 1);
  EXPECT_EQ(run.devices().ListingsEnded(), 2);
}

TEST(PrinterChannel, ALineOfExactly80IsFollowedByAnEmptyLine) {
  ScriptedRun run("");
  Console& console = run.run().console;
  WriteItem(console.printer, std::string(80, '*'), Separator::End);
  WriteItem(console.printer, Double(1.5), Separator::End);
  console.printer_sink.EndListing();
  EXPECT_EQ(run.devices().Printed(), std::string(80, '*') + "\r\n\r\n 1.5 \r\n");
}

// A printer that fails ends the run with its report at once.
struct PrinterFault {
  MemoryDevices::Operation operation;
  ErrorCode code;
  std::size_t after;  // bytes the port takes before it fails
  Place place;
};

class PrinterFails : public ::testing::TestWithParam<PrinterFault> {};

TEST_P(PrinterFails, EndsTheRunWithTheReportAndNoRetry) {
  const PrinterFault& c = GetParam();
  ScriptedRun run(EnterPairs({{"1", "2.5"}, {"2", "4"}, {"3", "6.5"}}) + "9\r10\r5\r");
  run.devices().Fail(c.operation, c.code, c.after);
  run.Play();
  EXPECT_EQ(run.Row(17), ChoicePrompt("9"));
  EXPECT_EQ(run.Row(18), "");
  EXPECT_EQ(run.Row(19), ReportLine(c.code, c.place));
  EXPECT_EQ(run.Row(20), "");
  // The run ended: the keys for the main menu and the farewell were not taken.
  EXPECT_EQ(run.LastWaitShowing("Fin del programa"), -1);
  EXPECT_EQ(run.devices().Printed(), kThreePairsPrinted.substr(0, c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrinterFails,
    ::testing::Values(
        PrinterFault{MemoryDevices::Operation::PrinterOpen, ErrorCode::DeviceUnavailable, 0, Place::PrinterOpen},
        PrinterFault{MemoryDevices::Operation::PrinterWrite, ErrorCode::OutOfPaper, 40, Place::PrinterWrite},
        PrinterFault{MemoryDevices::Operation::PrinterWrite, ErrorCode::DeviceFault, 0, Place::PrinterWrite},
        PrinterFault{MemoryDevices::Operation::PrinterEndListing, ErrorCode::DeviceTimeout, kThreePairsPrinted.size(),
                     Place::PrinterEndListing},
        PrinterFault{MemoryDevices::Operation::PrinterEndListing, ErrorCode::DeviceIoError, kThreePairsPrinted.size(),
                     Place::PrinterEndListing}),
                         [](const auto& test) { return test_names::FaultName(test.index, test.param.code, test.param.place); });

// Ctrl+C typed while the printer keeps the run waiting ends the run as at a
// prompt, whichever operation was waiting.
class PrinterWaitBroken : public ::testing::TestWithParam<MemoryDevices::Operation> {};

TEST_P(PrinterWaitBroken, EndsTheRunWithBreak) {
  ScriptedRun run(EnterPairs({{"1", "2.5"}, {"2", "4"}, {"3", "6.5"}}) + "9\r10\r5\r");
  run.devices().BreakPrinterWait(GetParam());
  run.Play();
  EXPECT_EQ(run.Row(17), ChoicePrompt("9"));
  EXPECT_EQ(run.Row(18), "");
  EXPECT_EQ(run.Row(19), "*Break*");
  EXPECT_EQ(run.LastWaitShowing("Fin del programa"), -1);
}

INSTANTIATE_TEST_SUITE_P(Operations, PrinterWaitBroken,
                         ::testing::Values(MemoryDevices::Operation::PrinterWrite,
                                           MemoryDevices::Operation::PrinterEndListing),
                         [](const ::testing::TestParamInfo<MemoryDevices::Operation>& operation) {
                           return operation.param == MemoryDevices::Operation::PrinterWrite ? "Write" : "EndListing";
                         });

}  // namespace
}  // namespace plinar::testing
