// The picture's size from what the host and the terminal tell: what a real
// window tells is used as told, and whatever a terminal says, the picture
// stays within the largest screen.
#include "terminal/picture_frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace plinar {
namespace {

// ToldWindow is filled with this value inside braces, where a constant that does not fit its
// member is a compile error. The members therefore have to stay as wide as 64 bits for the table
// below to build.
constexpr std::int64_t kHuge = INT64_MAX;

// In the told window the order is rows, columns, window width and height in pixels, then the
// terminal's cell width and height, and a zero stands for a figure not told. The frame expected is
// rows, columns, cell width, cell height.
struct FrameCase {
  const char* what;
  ToldWindow told;
  PictureFrame frame;
};

TEST(FramePicture, EachFigureAsToldWithinARealScreen) {
  // A cell is the window's pixels divided by its cells, rounded down: 807 / 80 gives 10 and 509 /
  // 25 gives 20. The ceiling is a screen of 7680 x 4320, so at 80 x 25 a cell is at most 96 wide
  // and 4320 / 25 = 172 high. A figure unusable on one side drops both: 800 x 1 pixels give 1 / 25
  // = 0 for the height, and the cell becomes 8 x 16, not 10 x 16.
  const FrameCase cases[] = {
      {"nothing told", {}, {25, 80, 8, 16}},
      {"the host's cells without pixels", {30, 100, 0, 0, 0, 0}, {30, 100, 8, 16}},
      {"the host's pixels over its cells", {25, 80, 800, 500, 0, 0}, {25, 80, 10, 20}},
      {"a border beyond the cells", {25, 80, 807, 509, 0, 0}, {25, 80, 10, 20}},
      {"the terminal's cell when the host tells no pixels", {25, 80, 0, 0, 9, 18}, {25, 80, 9, 18}},
      {"the host's pixels before the terminal's cell", {25, 80, 800, 500, 9, 18}, {25, 80, 10, 20}},
      {"the terminal's cell without the host", {0, 0, 0, 0, 12, 24}, {25, 80, 12, 24}},
      {"a cell the largest screen can have", {25, 80, 7680, 4300, 0, 0}, {25, 80, 96, 172}},
      // What no real screen has.
      {"a window of 65535 x 65535 pixels", {25, 80, 65535, 65535, 0, 0}, {25, 80, 96, 172}},
      {"a cell answer of 2147483647 x 2147483647", {0, 0, 0, 0, INT_MAX, INT_MAX}, {25, 80, 96, 172}},
      {"a cell answer at the ends of 64 bits", {0, 0, 0, 0, kHuge, kHuge}, {25, 80, 96, 172}},
      {"the host's figures at the ends of 64 bits", {kHuge, kHuge, kHuge, kHuge, 0, 0}, {4320, 7680, 1, 1}},
      {"a window of 65535 cells of no pixels", {65535, 65535, 0, 0, 0, 0}, {4320, 7680, 8, 16}},
      {"negative pixels", {25, 80, -800, -500, -9, -18}, {25, 80, 8, 16}},
      {"a window one pixel high", {25, 80, 800, 1, 0, 0}, {25, 80, 8, 16}},
      {"a negative window", {-25, -80, 800, 500, 0, 0}, {25, 80, 8, 16}},
  };
  for (const FrameCase& c : cases) {
    const PictureFrame frame = FramePicture(c.told);
    EXPECT_EQ(frame.rows, c.frame.rows) << c.what;
    EXPECT_EQ(frame.columns, c.frame.columns) << c.what;
    EXPECT_EQ(frame.cell_width, c.frame.cell_width) << c.what;
    EXPECT_EQ(frame.cell_height, c.frame.cell_height) << c.what;
  }
}

struct SizeCase {
  const char* what;
  // A fifth value of true marks a terminal that draws the last Sixel band; the rows that leave it
  // out expect the picture shortened.
  PictureFrame frame;
  PictureWay way;
  Extent size;
};

TEST(SizePicture, The80By25CellsShrunkToASmallerWindowNeverEnlarged) {
  // The picture keeps the 8 to 5 shape of 640 x 400. At 24 rows the height is 24 * 16 = 384 and
  // the width 384 * 8 / 5 = 614. At 20 rows one row is kept for the notice, so 19 * 16 = 304 gives
  // 486. Sixel works in bands of six pixels: 500 rounds down to 498, and one band less is 492,
  // while the width stays at 800.
  const SizeCase cases[] = {
      {"80 x 25 cells of 8 x 16", {25, 80, 8, 16}, PictureWay::Kitty, {640, 400}},
      {"a larger window: the 80 x 25 cells", {50, 132, 8, 16}, PictureWay::Kitty, {640, 400}},
      {"80 x 24: a row less", {24, 80, 8, 16}, PictureWay::Kitty, {614, 384}},
      {"70 x 20: above the notice", {20, 70, 8, 16}, PictureWay::Kitty, {486, 304}},
      {"40 x 10: above the notice", {10, 40, 8, 16}, PictureWay::Kitty, {230, 144}},
      {"narrow and tall: as wide as the window", {60, 40, 8, 16}, PictureWay::Kitty, {320, 200}},
      {"Sixel leaves the last band out", {25, 80, 10, 20}, PictureWay::Sixel, {800, 492}},
      {"Sixel short of a whole band", {25, 80, 8, 16}, PictureWay::Sixel, {640, 390}},
      {"Sixel on 70 x 20", {20, 70, 8, 16}, PictureWay::Sixel, {486, 294}},
      {"a terminal that draws the last band", {25, 80, 8, 16, true}, PictureWay::Sixel, {640, 400}},
      {"cells of one pixel", {25, 80, 1, 1}, PictureWay::Sixel, {80, 18}},
      {"a window of one cell", {1, 1, 8, 16}, PictureWay::Kitty, {8, 5}},
      {"the largest screen", {4320, 7680, 96, 172}, PictureWay::Kitty, {7680, 4300}},
  };
  for (const SizeCase& c : cases) {
    const Extent size = SizePicture(c.frame, c.way);
    EXPECT_EQ(size.width, c.size.width) << c.what;
    EXPECT_EQ(size.height, c.size.height) << c.what;
  }
}

TEST(SizeCellPicture, TheProportionsOf80By25CellsAsLargeAsTheRoomAllows) {
  struct CellCase {
    const char* what;
    Extent room;
    PictureWay way;
    Extent dots;
  };
  // The room is given as columns by rows, the reverse of PictureFrame. A Braille cell holds 2 x 4
  // dots, so 24 rows give 96 dots and 96 * 8 / 5 = 153.6, rounded to 154. An ASCII cell is one dot
  // about twice as high as wide, so the shape is 80 to 25: 19 rows give 60.8, rounded to 61. The
  // width stops at 640 dots however large the room.
  const CellCase cases[] = {
      {"80 x 25: a dot of 4 x 2 pixels", {80, 25}, PictureWay::Braille, {160, 100}},
      {"80 x 24", {80, 24}, PictureWay::Braille, {154, 96}},
      {"70 x 19: every dot of the rows", {70, 19}, PictureWay::Braille, {122, 76}},
      {"120 x 40: every dot across, half a row of cells", {120, 40}, PictureWay::Braille, {240, 150}},
      {"40 x 11", {40, 11}, PictureWay::Braille, {70, 44}},
      {"a window of 400 x 200: one dot a pixel across", {400, 200}, PictureWay::Braille, {640, 400}},
      {"one cell", {1, 1}, PictureWay::Braille, {2, 1}},
      {"ASCII 80 x 25", {80, 25}, PictureWay::Ascii, {80, 25}},
      {"ASCII 70 x 19", {70, 19}, PictureWay::Ascii, {61, 19}},
      {"ASCII on the widest window: one cell a pixel across", {7680, 4320}, PictureWay::Ascii, {640, 200}},
  };
  for (const CellCase& c : cases) {
    const Extent dots = SizeCellPicture(c.room, c.way);
    EXPECT_EQ(dots.width, c.dots.width) << c.what;
    EXPECT_EQ(dots.height, c.dots.height) << c.what;
  }
}

TEST(CellFromReplies, TheCellAnswerElseTheAreaOverTheCells) {
  TerminalReplies replies;
  replies.area_width = 800;
  replies.area_height = 500;
  // The arguments are rows, then columns: 800 / 80 = 10 across and 500 / 25 = 20 down.
  EXPECT_EQ(CellFromReplies(replies, 25, 80).width, 10);
  EXPECT_EQ(CellFromReplies(replies, 25, 80).height, 20);
  // Without the host's cells the area tells nothing.
  EXPECT_EQ(CellFromReplies(replies, 0, 0).width, 0);
  // The area stays set, so 9 x 18 in place of 10 x 20 shows that the cell answer takes precedence.
  replies.cell_width = 9;
  replies.cell_height = 18;
  EXPECT_EQ(CellFromReplies(replies, 25, 80).width, 9);
  EXPECT_EQ(CellFromReplies(replies, 25, 80).height, 18);
}

}  // namespace
}  // namespace plinar
