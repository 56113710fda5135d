// "1) Gráfica" of the regression menu in whole runs: the y scale it leaves
// for the analysis report, the menu after the key, the picture in a
// redirected output, and failures with the picture up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "menu_screens.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

using Pairs = std::vector<std::pair<const char*, const char*>>;

// The pairs typed through the data-entry menu, the regression, and the
// regression menu's answers after it.
std::string Fit(const Pairs& pairs, const std::string& then) {
  std::string keys = "1\r1\r";
  for (const auto& p : pairs) keys += std::string(p.first) + "\r";
  keys += "f\r2\r";
  for (const auto& p : pairs) keys += std::string(p.second) + "\r";
  return keys + "10\r4\r" + then;
}

const Pairs kMinus3To7 = {{"1", "-3"}, {"2", "7"}, {"3", "0"}, {"4", "1"}};

std::string ScaleRow(const WaitScreen& report) {
  for (int r = 1; r <= 25; ++r)
    if (report.Row(r).rfind("Unidades eje y en", 0) == 0) return report.Row(r);
  return "";
}

TEST(Graph, TheReportShowsTheYScaleOfTheLastGraph) {
  ScriptedRun run(Fit(kMinus3To7, "2\r \r1\r \r2\r \r5\r5\r"));
  run.Play();
  // Two reports: the one before any graph and the one after it.
  EXPECT_EQ(ScaleRow(run.FirstScreenShowing("Unidades eje y en")), "Unidades eje y en 0 unidades división");
  EXPECT_EQ(ScaleRow(run.LastScreenShowing("Unidades eje y en")), "Unidades eje y en 2 unidades división");
  EXPECT_EQ(run.run().fit.YMIN, -3);
  EXPECT_EQ(run.run().fit.YMAX, 7);
}

TEST(Graph, AKeyBringsTheRegressionMenuBack) {
  ScriptedRun run(Fit(kMinus3To7, "1\r\x1bOP"));
  run.Play();
  ASSERT_EQ(run.Pictures(), 1u);
  EXPECT_FALSE(run.PictureShown());
  const std::size_t after = run.Waits() - 1;
  EXPECT_EQ(run.RowsAtWait(after, 1, 12), ScreenFrom(1, kRegressionScreen, 12));
}

// The pixels of the transcript's picture: 50 lines of 320 braille
// characters, read here with their dot bits.
Bitmap DecodePicture(const std::string& text) {
  static const unsigned kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  Bitmap picture;
  std::size_t at = 0;
  for (int row = 0; row < 50; ++row) {
    for (int cell = 0; cell < 320; ++cell, at += 3) {
      EXPECT_EQ(static_cast<unsigned char>(text.at(at)), 0xE2u);
      const unsigned bits = ((static_cast<unsigned char>(text.at(at + 1)) & 0x03u) << 6) |
                            (static_cast<unsigned char>(text.at(at + 2)) & 0x3Fu);
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if (bits & kBits[dy][dx]) picture.Set(cell * 2 + dx, row * 4 + dy, true);
    }
    EXPECT_EQ(text.at(at), '\n') << "line " << row;
    ++at;
  }
  return picture;
}

constexpr std::size_t kPictureBytes = 50 * (320 * 3 + 1);

TEST(Graph, ARedirectedOutputGetsThePictureOnceAsBraille) {
  ScriptedRun run(Fit(kMinus3To7, "1\r \r5\r5\r"));
  run.Play();
  const std::string transcript = run.Transcript();
  const std::string choice = "Elija opción : 1\n\f";
  const std::size_t start = transcript.rfind(choice);  // the regression menu's answer
  ASSERT_NE(start, std::string::npos);
  const std::string picture_text = transcript.substr(start + choice.size(), kPictureBytes);
  ASSERT_EQ(run.Pictures(), 1u);
  const Bitmap picture = DecodePicture(picture_text);
  EXPECT_EQ(picture.bits, run.Picture(0).bits);
  EXPECT_TRUE(picture.Lit(20, 0) && picture.Lit(639, 190) && !picture.Lit(20, 190));
  // The picture's Clear and the return to the text screen, then the menu.
  EXPECT_EQ(transcript.substr(start + choice.size() + kPictureBytes, 4), "\f\f\f ");
  EXPECT_EQ(transcript.find("\xE2\xA0", start + choice.size() + kPictureBytes), std::string::npos);
}

// x values 1, 2, 1: the first and the last pair share their x.
const Pairs kSameEnds = {{"1", "1"}, {"2", "2"}, {"1", "3"}};

TEST(Graph, AFailureWritesThePictureThenTheReport) {
  ScriptedRun run(Fit(kSameEnds, "1\r"));
  run.Play();
  const std::string transcript = run.Transcript();
  ASSERT_EQ(run.Pictures(), 1u);
  const std::string report = "\nOverflow in module PLINAR   at address 000F:0004\n";
  ASSERT_GE(transcript.size(), kPictureBytes + report.size());
  EXPECT_EQ(transcript.substr(transcript.size() - report.size()), report);
  const std::string picture_text = transcript.substr(transcript.size() - report.size() - kPictureBytes, kPictureBytes);
  EXPECT_EQ(DecodePicture(picture_text).bits, run.Picture(0).bits);
  EXPECT_FALSE(run.PictureShown());
}

TEST(Graph, AtTheUsersOwnScreenTheReportStandsOverThePictureUntilTheKey) {
  ScriptedRun run(Fit(kSameEnds, "1\r"), true, true);
  run.Play();
  ASSERT_GE(run.Pictures(), 1u);
  EXPECT_TRUE(run.Picture(0).Lit(20, 0));
  // The report on the cleared text screen, which comes back as the run ends.
  EXPECT_EQ(run.Rows(1, 4), Lines({"", "Overflow in module PLINAR   at address 000F:0004", "",
                                   "Hit any key to return to system"}));
  EXPECT_FALSE(run.PictureShown());
}

TEST(Graph, TheEndOfTheInputAtTheGraphIsABreakAfterThePicture) {
  ScriptedRun run(Fit(kMinus3To7, "1\r"));
  run.Play();
  const std::string transcript = run.Transcript();
  const std::string tail = "\n*Break*\n";
  ASSERT_GE(transcript.size(), kPictureBytes + tail.size());
  EXPECT_EQ(transcript.substr(transcript.size() - tail.size()), tail);
  EXPECT_EQ(DecodePicture(transcript.substr(transcript.size() - tail.size() - kPictureBytes, kPictureBytes)).bits,
            run.Picture(0).bits);
}

}  // namespace
}  // namespace plinar::testing
