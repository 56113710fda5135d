// The picture on windows of each size: a braille or ASCII picture takes the
// proportions of the 80 x 25 screen as large as the window allows, within its
// rows and columns (above the notice of a window too small), and a pixel lit
// in the graph lights the dot that covers it, so the pairs' marks and the
// lines of one pixel all stay.
#include "terminal/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plinar {
namespace {

// Pairs' marks (crosses of 7 x 7), lines of one pixel and lone pixels at the
// corners.
Bitmap Sample() {
  Bitmap picture;
  for (const auto& [left, top] : {std::pair{37, 177}, {230, 90}, {400, 10}, {620, 150}, {0, 0}})
    for (int k = 0; k < 7; ++k) {
      picture.Set(left + k, top + k, true);
      picture.Set(left + k, top + 6 - k, true);
    }
  for (int x = 0; x < Bitmap::kWidth; ++x) picture.Set(x, 190, true);
  for (int y = 0; y < Bitmap::kHeight; ++y) picture.Set(20, y, true);
  picture.Set(639, 0, true);
  picture.Set(639, 199, true);
  picture.Set(0, 199, true);
  return picture;
}

// The window's rows as the bytes write them: each row written from its
// first column, and the notice apart.
struct Written {
  std::vector<std::string> rows;  // window row r + 1
  bool rows_from_top = true;      // row 1, 2, ... in that order
  int notice_row = 0;
};

// Each row is a move to its first column, "\x1b[R;1H", then its letters;
// the notice's letters are in reverse, "\x1b[7m" ... "\x1b[m".
Written Read(const std::string& bytes) {
  Written written;
  const std::string start = "\x1b[?25l\x1b[H\x1b[2J";
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  const std::string reverse = "\x1b[7m", plain = "\x1b[m";
  std::size_t at = start.size();
  while (at < bytes.size()) {
    const std::size_t semicolon = bytes.find(";1H", at);
    if (bytes.compare(at, 2, "\x1b[") != 0 || semicolon == std::string::npos) {
      ADD_FAILURE() << "bytes that are no row at " << at;
      break;
    }
    const int row = std::stoi(bytes.substr(at + 2, semicolon - at - 2));
    at = semicolon + 3;
    const bool notice = bytes.compare(at, reverse.size(), reverse) == 0;
    if (notice) at += reverse.size();
    const std::size_t end = std::min(bytes.find('\x1b', at), bytes.size());
    const std::string letters = bytes.substr(at, end - at);
    at = end;
    if (notice) {
      EXPECT_EQ(bytes.compare(at, plain.size(), plain), 0);
      at += plain.size();
      written.notice_row = row;
      continue;
    }
    if (row != static_cast<int>(written.rows.size()) + 1) written.rows_from_top = false;
    written.rows.push_back(letters);
  }
  return written;
}

// The number of characters of a UTF-8 text.
int Letters(const std::string& text) {
  int count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// Dot (x, y) of braille rows is lit.
bool BrailleDot(const std::vector<std::string>& rows, int x, int y) {
  static constexpr unsigned kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const std::string& row = rows.at(static_cast<std::size_t>(y / 4));
  const std::size_t at = static_cast<std::size_t>(x / 2) * 3;
  const unsigned bits = (static_cast<unsigned>(static_cast<unsigned char>(row.at(at + 1))) & 0x03) << 6 |
                        (static_cast<unsigned char>(row.at(at + 2)) & 0x3F);
  return (bits & kBits[y % 4][x % 2]) != 0;
}

struct WindowCase {
  const char* name;
  int columns;
  int rows;
  PictureWay way;
  int dot_width;  // the picture's dots (cells, in ASCII)
  int dot_height;
};

class WindowPictureSize : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowPictureSize, TheWholePictureWithinTheWindowEveryLitPixelSeen) {
  const WindowCase& c = GetParam();
  const Bitmap picture = Sample();
  const PictureFrame window{c.rows, c.columns, 8, 16};
  const Written written = Read(WindowPictureBytes(picture, window, c.way, TextEncoding::Utf8));
  const bool small = c.columns < 80 || c.rows < 24;
  EXPECT_EQ(written.notice_row, small ? c.rows : 0);
  const int room_rows = small ? c.rows - 1 : c.rows;
  const bool braille = c.way == PictureWay::Braille;
  const int columns = braille ? (c.dot_width + 1) / 2 : c.dot_width;
  const int rows = braille ? (c.dot_height + 3) / 4 : c.dot_height;
  ASSERT_EQ(static_cast<int>(written.rows.size()), rows);
  EXPECT_TRUE(written.rows_from_top);
  EXPECT_LE(rows, room_rows);
  EXPECT_LE(columns, c.columns);
  for (const std::string& row : written.rows) EXPECT_EQ(Letters(row), columns);
  for (int y = 0; y < Bitmap::kHeight; ++y)
    for (int x = 0; x < Bitmap::kWidth; ++x) {
      if (!picture.Lit(x, y)) continue;
      const int dx = x * c.dot_width / Bitmap::kWidth, dy = y * c.dot_height / Bitmap::kHeight;
      const bool lit = braille ? BrailleDot(written.rows, dx, dy)
                               : written.rows[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)] == '#';
      ASSERT_TRUE(lit) << "pixel (" << x << ", " << y << ") is dark at dot (" << dx << ", " << dy << ")";
    }
}

// An empty picture lights nothing: the dots above are lit by the picture.
TEST_P(WindowPictureSize, AnEmptyPictureLightsNoDot) {
  const WindowCase& c = GetParam();
  const Written written = Read(WindowPictureBytes(Bitmap{}, PictureFrame{c.rows, c.columns, 8, 16}, c.way,
                                                  TextEncoding::Utf8));
  for (const std::string& row : written.rows)
    for (std::size_t at = 0; at < row.size(); at += c.way == PictureWay::Braille ? 3 : 1)
      EXPECT_TRUE(c.way == PictureWay::Braille ? row.compare(at, 3, "\u2800") == 0 : row[at] == ' ');
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, WindowPictureSize,
    testing::Values(WindowCase{"Braille80x25", 80, 25, PictureWay::Braille, 160, 100},
                    WindowCase{"Braille70x20", 70, 20, PictureWay::Braille, 122, 76},
                    WindowCase{"Braille120x40", 120, 40, PictureWay::Braille, 240, 150},
                    WindowCase{"Braille40x12", 40, 12, PictureWay::Braille, 70, 44},
                    WindowCase{"Braille80x24", 80, 24, PictureWay::Braille, 154, 96},
                    WindowCase{"Braille400x120", 400, 120, PictureWay::Braille, 640, 400},
                    WindowCase{"Ascii80x25", 80, 25, PictureWay::Ascii, 80, 25},
                    WindowCase{"Ascii70x20", 70, 20, PictureWay::Ascii, 61, 19},
                    WindowCase{"Ascii120x40", 120, 40, PictureWay::Ascii, 120, 38},
                    WindowCase{"Ascii40x12", 40, 12, PictureWay::Ascii, 35, 11}),
    [](const testing::TestParamInfo<WindowCase>& each) { return std::string(each.param.name); });

// The notice on the last row in the terminal's letters, as over the menus.
TEST(WindowPicture, ASmallWindowSaysSoOnItsLastRow) {
  const std::string bytes = WindowPictureBytes(Sample(), PictureFrame{20, 70, 8, 16}, PictureWay::Sixel,
                                               TextEncoding::Latin1);
  EXPECT_NE(bytes.find("\x1b[20;1H\x1b[7mVentana peque\xf1" "a: hacen falta 80 x 24\x1b[m"), std::string::npos);
}

// What a window shows is not sent again; the text over the picture is
// written once, left off the notice's row, and again with a redrawn picture.
TEST(WindowPicture, APictureAndItsTextAreSentOnceAndAgainWhenRedrawn) {
  WindowPicture shown;
  const PictureFrame window{20, 70, 8, 16};
  const Bitmap picture = Sample();
  const std::string bytes = shown.Show(picture, window, PictureWay::Braille, TextEncoding::Utf8);
  EXPECT_TRUE(shown.Up(picture));
  EXPECT_FALSE(shown.Up(Bitmap{}));
  Screen screen;
  screen.MoveTo(2, 1);
  for (const char letter : std::string_view("Overflow")) screen.Put(static_cast<unsigned char>(letter));
  screen.MoveTo(20, 1);
  screen.Put('*');
  const std::string text = shown.ShowText(screen, {20, 70}, TextEncoding::Utf8);
  EXPECT_EQ(text, "\x1b[2;1HOverflow");
  EXPECT_EQ(shown.ShowText(screen, {20, 70}, TextEncoding::Utf8), "");
  EXPECT_EQ(shown.Redraw(window, PictureWay::Braille), bytes + text);
  EXPECT_EQ(shown.Leave(PictureWay::Braille), "\x1b[H\x1b[2J");
  EXPECT_FALSE(shown.Shown());
}

}  // namespace
}  // namespace plinar
