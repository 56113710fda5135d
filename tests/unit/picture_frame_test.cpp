// The picture's size from what the host and the terminal tell: what a real
// window tells is used as told, and whatever a terminal says, the picture
// stays within the largest screen.
#include "terminal/picture_frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace plinar {
namespace {

constexpr std::int64_t kHuge = INT64_MAX;

struct FrameCase {
  const char* what;
  ToldWindow told;
  PictureFrame frame;
};

TEST(FramePicture, EachFigureAsToldWithinARealScreen) {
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
  PictureFrame frame;
  PictureWay way;
  PictureSize size;
};

TEST(SizePicture, TheWholePictureAndThePartTheWindowShows) {
  const SizeCase cases[] = {
      {"80 x 25 cells of 8 x 16", {25, 80, 8, 16}, PictureWay::Kitty, {640, 400, 640, 400}},
      {"a larger window shows the whole", {50, 132, 8, 16}, PictureWay::Kitty, {640, 400, 640, 400}},
      {"a smaller window shows its part", {10, 40, 8, 16}, PictureWay::Kitty, {640, 400, 320, 160}},
      {"Sixel leaves the last band out", {25, 80, 10, 20}, PictureWay::Sixel, {800, 492, 800, 492}},
      {"Sixel short of a whole band", {25, 80, 8, 16}, PictureWay::Sixel, {640, 390, 640, 390}},
      {"cells of one pixel", {25, 80, 1, 1}, PictureWay::Sixel, {80, 18, 80, 18}},
      {"the largest screen", {4320, 7680, 96, 172}, PictureWay::Kitty, {7680, 4300, 7680, 4300}},
  };
  for (const SizeCase& c : cases) {
    const PictureSize size = SizePicture(c.frame, c.way);
    EXPECT_EQ(size.whole_width, c.size.whole_width) << c.what;
    EXPECT_EQ(size.whole_height, c.size.whole_height) << c.what;
    EXPECT_EQ(size.shown_width, c.size.shown_width) << c.what;
    EXPECT_EQ(size.shown_height, c.size.shown_height) << c.what;
  }
}

TEST(CellFromReplies, TheCellAnswerElseTheAreaOverTheCells) {
  TerminalReplies replies;
  replies.area_width = 800;
  replies.area_height = 500;
  EXPECT_EQ(CellFromReplies(replies, 25, 80).width, 10);
  EXPECT_EQ(CellFromReplies(replies, 25, 80).height, 20);
  // Without the host's cells the area tells nothing.
  EXPECT_EQ(CellFromReplies(replies, 0, 0).width, 0);
  replies.cell_width = 9;
  replies.cell_height = 18;
  EXPECT_EQ(CellFromReplies(replies, 25, 80).width, 9);
  EXPECT_EQ(CellFromReplies(replies, 25, 80).height, 18);
}

}  // namespace
}  // namespace plinar
