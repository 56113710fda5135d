// The 640 x 200 surface: clipping at the edges, the pen, the roundings, the
// colours, and segments that start far outside the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "expect_fatal.h"
#include "graph/graphics_screen.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Returns the lit pixels as a set, so a comparison ignores drawing order, and a stray pixel
// anywhere on the surface makes it fail.
Pixels LitPixels(const Bitmap& picture) {
  Pixels lit;
  for (int y = 0; y < Bitmap::kHeight; ++y)
    for (int x = 0; x < Bitmap::kWidth; ++x)
      if (picture.Lit(x, y)) lit.insert({x, y});
  return lit;
}

class GraphicsScreenTest : public ::testing::Test {
 protected:
  // Every test starts in graphics mode with a fresh picture, because the fixture is rebuilt for
  // each test.
  GraphicsScreenTest() : screen(scripted.run().console) { screen.EnterGraphics(); }
  Pixels Lit() const { return LitPixels(screen.Picture()); }

  // Must stay declared before screen: members are initialised in declaration order, and screen is
  // built on this run's console.
  ScriptedRun scripted{""};
  GraphicsScreen screen;
};

// Both ends are included, so Column(20, 0, 199) holds 200 pixels; a first row below the last one
// gives an empty set.
Pixels Column(int x, int y_first, int y_last) {
  Pixels pixels;
  for (int y = y_first; y <= y_last; ++y) pixels.insert({x, y});
  return pixels;
}

Pixels Row(int y, int x_first, int x_last) {
  Pixels pixels;
  for (int x = x_first; x <= x_last; ++x) pixels.insert({x, y});
  return pixels;
}

TEST_F(GraphicsScreenTest, EnteringGivesABlankPictureAndThePenAtTheCentre) {
  // Lights a pixel and moves the pen to (3, 3), so that the second entry has something to wipe and
  // a pen to bring back.
  screen.Line(3, 3, 3, 3, 1);
  screen.EnterGraphics();
  EXPECT_TRUE(Lit().empty());
  EXPECT_FALSE(scripted.PictureShown()) << "the picture is shown only once it is finished";
  // A single lit pixel shows where the pen stood: from any other start the line would light more
  // than (320, 100).
  screen.LineTo(320, 100, 1);
  EXPECT_EQ(Lit(), (Pixels{{320, 100}}));
}

TEST_F(GraphicsScreenTest, AVerticalLineIsCutAtTheBottomEdge) {
  // Row 200 is one past the last row, 199. The cut affects only the pixels; the pen still ends at
  // the second point.
  screen.Line(20, 200, 20, 0, kDefaultColour);
  EXPECT_EQ(Lit(), Column(20, 0, 199));
  EXPECT_EQ(screen.Pen().x, 20);
  EXPECT_EQ(screen.Pen().y, 0);
}

TEST_F(GraphicsScreenTest, AHorizontalLineIsCutAtTheRightEdge) {
  screen.Line(0, 190, 640, 190, kDefaultColour);
  EXPECT_EQ(Lit(), Row(190, 0, 639));
}

TEST_F(GraphicsScreenTest, ResetPixelOffTheScreenOnlyMovesThePen) {
  screen.Line(639, 50, 639, 50, 1);
  // Column 700 is outside the surface, so the pixel at (639, 50) must stay lit.
  screen.ResetPixel(700, 50);
  EXPECT_EQ(Lit(), (Pixels{{639, 50}}));
  // The next line starts from the pen, so this also needs Clear to leave the pen where it was.
  screen.Clear();
  screen.LineTo(600, 50, 1);
  EXPECT_EQ(Lit(), Row(50, 600, 639));
}

TEST_F(GraphicsScreenTest, ResetPixelOnTheScreenClearsThatPixel) {
  screen.Line(10, 10, 12, 10, 1);
  screen.ResetPixel(11, 10);
  EXPECT_EQ(Lit(), (Pixels{{10, 10}, {12, 10}}));
}

TEST_F(GraphicsScreenTest, RealEndPointsRoundHalvesToEven) {
  // Places the pen without lighting anything, so the picture afterwards holds only the line.
  screen.ResetPixel(100, 10);
  // 100.5 goes to 100 and 20.5 to 20, the even neighbours. Rounding halves up would end at (101,
  // 21) and bend the column.
  screen.LineTo(100.5F, 20.5F, 1);
  EXPECT_EQ(Lit(), Column(100, 10, 20));
  screen.LineTo(101.5F, 21.5F, 1);
  EXPECT_EQ(screen.Pen().x, 102);
  EXPECT_EQ(screen.Pen().y, 22);
  EXPECT_TRUE(screen.Picture().Lit(102, 22));

  // The halves are exact in a float. 2.5 to 2 rules out rounding halves up, 3.5 to 4 rules out
  // truncation, and -2.5 to -2 rules out rounding away from zero.
  const std::vector<std::pair<float, int>> cases = {{2.5F, 2}, {3.5F, 4}, {-2.5F, -2}, {100.4F, 100}, {99.5F, 100}};
  for (const auto& [real, whole] : cases) {
    screen.ResetPixel(real, real);
    EXPECT_EQ(screen.Pen().x, whole) << real;
    EXPECT_EQ(screen.Pen().y, whole) << real;
  }
}

TEST_F(GraphicsScreenTest, AZeroLengthLineLightsOnePixel) {
  screen.Line(5, 5, 5, 5, kDefaultColour);
  EXPECT_EQ(Lit(), (Pixels{{5, 5}}));
}

// Segments of every slope, some running off the screen, some from far away.
std::vector<std::vector<float>> SampleSegments() {
  std::vector<std::vector<float>> segments = {
      {0, 0, 639, 199},      {10, 3, 17, 190},       {600, 2, 3, 7},      {-50, -40, 700, 260},
      {320, -1000, 321, 1000}, {-30000, 100, 30000, 101}, {37, 177, 43, 183}, {630, 195, 700, 140},
  };
  // A fixed seed and unsigned wraparound give the same segments on every run.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Drops the low eight bits, which repeat quickly in such a generator, and yields -180 to 819,
    // past both side edges.
    return static_cast<float>(static_cast<int>((seed >> 8) % 1000) - 180);
  };
  // Braced lists evaluate left to right, so the order of the draws is fixed. Dividing by 3 gives
  // rows from -60 to 273, often fractional, so rounding and vertical clipping are exercised too.
  for (int k = 0; k < 200; ++k) segments.push_back({next(), next() / 3, next(), next() / 3});
  return segments;
}

// Where the true line passes midway between two pixels, the choice must not depend on the drawing
// direction.
TEST_F(GraphicsScreenTest, ASegmentLightsTheSamePixelsEitherWay) {
  for (const auto& s : SampleSegments()) {
    screen.Clear();
    screen.Line(s[0], s[1], s[2], s[3], 1);
    const Pixels forward = Lit();
    screen.Clear();
    screen.Line(s[2], s[3], s[0], s[1], 1);
    EXPECT_EQ(Lit(), forward) << s[0] << "," << s[1] << " - " << s[2] << "," << s[3];
  }
}

TEST_F(GraphicsScreenTest, ASlopedLineLightsBothEndsAndOnePixelPerStepOfTheLongerAxis) {
  screen.Line(10, 3, 17, 190, 1);
  const Pixels lit = Lit();
  // The longer axis runs from row 3 to row 190, which is 187 steps and so 188 pixels; 188 distinct
  // rows then mean one pixel in each.
  EXPECT_EQ(lit.size(), 188u);
  EXPECT_TRUE(lit.count({10, 3}) && lit.count({17, 190}));
  std::set<int> rows;
  for (const auto& [x, y] : lit) rows.insert(y);
  EXPECT_EQ(rows.size(), 188u);
}

TEST_F(GraphicsScreenTest, ColourZeroErasesExactlyWhatColourOneLit) {
  // The two diagonals are a background for the erased segments to cross.
  screen.Line(0, 0, 639, 199, 1);
  screen.Line(0, 199, 639, 0, 1);
  const Pixels both = Lit();
  for (const auto& s : SampleSegments()) {
    screen.Clear();
    screen.Line(s[0], s[1], s[2], s[3], 1);
    // The segment drawn alone tells which pixels it covers after clipping.
    const Pixels line = Lit();
    screen.Clear();
    screen.Line(0, 0, 639, 199, 1);
    screen.Line(0, 199, 639, 0, 1);
    screen.Line(s[0], s[1], s[2], s[3], 1);
    screen.Line(s[0], s[1], s[2], s[3], 0);
    // A background pixel under the segment goes dark as well: erasing does not bring back what was
    // lit before.
    Pixels expected;
    for (const auto& p : both)
      if (!line.count(p)) expected.insert(p);
    EXPECT_EQ(Lit(), expected) << s[0] << "," << s[1] << " - " << s[2] << "," << s[3];
  }
}

TEST_F(GraphicsScreenTest, TheVisiblePartOfASegmentFromFarOutsideIsThatOfTheTrueSegment) {
  // Beyond the 16-bit range: the coordinates are not cut to their low bits.
  screen.Line(-2000000000.0F, 100, 2000000000.0F, 100, 1);
  EXPECT_EQ(Lit(), Row(100, 0, 639));
  screen.Clear();
  // Passes through (0, 0) at 45 degrees, so the visible part is (k, k) until the rows run out at
  // 199.
  screen.Line(-1000000, -1000000, 1000000, 1000000, 1);
  Pixels diagonal;
  for (int k = 0; k < Bitmap::kHeight; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Lit(), diagonal);
  // Far to the left and rising slowly: each column's row is that of the whole segment.
  screen.Clear();
  // Rises one row in 5000 columns: the row is 8 at column 0 and about 8.13 at column 639, so it
  // rounds to 8 all the way.
  screen.Line(-40000, 0, 40000, 16, 1);
  Pixels slow;
  for (int x = 0; x < Bitmap::kWidth; ++x) slow.insert({x, 8});
  EXPECT_EQ(Lit(), slow);
  // The pen keeps the true end point, not the point where the line was clipped.
  EXPECT_EQ(screen.Pen().x, 40000);
  EXPECT_EQ(screen.Pen().y, 16);
}

TEST_F(GraphicsScreenTest, APointBeyondThe32BitRangeIsOverflow) {
  // The largest 32-bit value is 2147483647, so 3e9 has no whole-number coordinate.
  EXPECT_FATAL(screen.Line(0, 0, 3e9F, 0, 1), ErrorCode::Overflow, Place::GraphicsPoint);
  EXPECT_THROW(screen.ResetPixel(0, -3e9F), FatalErrorSignal);
}

TEST_F(GraphicsScreenTest, ClearBlanksThePictureAndLeavingGivesABlankTextScreen) {
  screen.Line(0, 0, 639, 199, 1);
  // The picture has to be up first, or the check after Clear would prove nothing.
  screen.Show();
  screen.Clear();
  EXPECT_TRUE(Lit().empty());
  EXPECT_TRUE(scripted.PictureShown()) << "clearing the picture leaves it up";
  screen.LeaveGraphics();
  EXPECT_FALSE(scripted.PictureShown());
  EXPECT_EQ(scripted.run().console.screen.Row(), 1);
  EXPECT_EQ(scripted.run().console.screen.Column(), 1);
}

}  // namespace
}  // namespace plinar::testing
