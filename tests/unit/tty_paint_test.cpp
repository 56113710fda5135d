// The bytes a terminal window receives: the cells that changed, the cursor,
// a whole redraw, a window too small, and the farewell.
#include "terminal/tty_paint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "case_name.h"
#include "codepage/cp437.h"

namespace plinar {
namespace {

constexpr std::string_view kHide = "\x1b[?25l";
constexpr std::string_view kShow = "\x1b[?25h";
constexpr std::string_view kClear = "\x1b[H\x1b[2J";

std::string Move(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A frame whose screen holds the given texts (UTF-8) from column 1 of their
// rows, blank elsewhere.
TtyFrame Frame(const std::map<int, std::string>& rows, int cursor_row = 1, int cursor_column = 1, int top = 1) {
  TtyFrame frame;
  for (auto& row : frame.cells) row.fill(' ');
  for (const auto& [r, text] : rows) {
    const std::string bytes = ToCodePage437(text);
    for (std::size_t c = 0; c < bytes.size(); ++c) frame.cells[r - 1][c] = static_cast<unsigned char>(bytes[c]);
  }
  frame.row = cursor_row;
  frame.column = cursor_column;
  frame.top = top;
  return frame;
}

// The screen rows 1-24 numbered "fila 1" ... "fila 24".
std::map<int, std::string> NumberedRows() {
  std::map<int, std::string> rows;
  for (int r = 1; r <= Screen::kTextRows; ++r) rows[r] = "fila " + std::to_string(r);
  return rows;
}

std::string Notice(int row) { return Move(row, 1) + "\x1b[7mVentana pequeña: hacen falta 80 x 24\x1b[m"; }

struct PaintCase {
  const char* name;
  TtyFrame shown;
  TtyFrame next;
  WindowSize window;
  bool whole;
  std::string bytes;
};

class Paint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(Paint, GivesTheBytes) {
  const PaintCase& c = GetParam();
  EXPECT_EQ(PaintBytes(c.shown, c.next, c.window, TextEncoding::Utf8, c.whole), c.bytes);
}

const std::string kLong(80, '=');

INSTANTIATE_TEST_SUITE_P(
    Cases, Paint,
    ::testing::Values(
        PaintCase{"FirstDrawClearsAndSkipsBlanks", Frame({}), Frame({{1, "ab"}, {3, "    c"}}, 3, 6), {25, 80}, true,
                  std::string(kHide) + std::string(kClear) + "ab" + Move(3, 5) + "c" + Move(3, 6) + std::string(kShow)},
        PaintCase{"OnlyTheChangedCells", Frame({{2, "abc"}, {5, "menu"}}), Frame({{2, "abX"}, {5, "menu"}}, 2, 4),
                  {25, 80}, false, std::string(kHide) + Move(2, 3) + "X" + Move(2, 4) + std::string(kShow)},
        // The cursor stays shown where nothing but the cursor moves.
        PaintCase{"NothingChangedMovesOnlyTheCursor", Frame({{1, "abc"}}, 1, 4), Frame({{1, "abc"}}, 7, 1), {25, 80},
                  false, Move(7, 1)},
        PaintCase{"NothingChangedAndTheCursorStaysIsNothing", Frame({{1, "abc"}}, 1, 4), Frame({{1, "abc"}}, 1, 4),
                  {25, 80}, false, ""},
        // A key typed at the end of an answer: its letter, where the cursor
        // already stands, and the cursor is then where it belongs.
        PaintCase{"ALetterTypedAtTheCursorIsItsBytesAlone", Frame({{3, "? 1"}}, 3, 4), Frame({{3, "? 1ñ"}}, 3, 5),
                  {25, 80}, false, "ñ"},
        PaintCase{"AShortGapIsWrittenAgainInsteadOfAMove", Frame({{1, "abcdef"}}), Frame({{1, "XbcYef"}}), {25, 80},
                  false, std::string("XbcY") + Move(1, 1)},
        PaintCase{"ALongGapIsAMove", Frame({{1, "abcdefgh"}}), Frame({{1, "XbcdefgY"}}), {25, 80}, false,
                  std::string("X") + std::string(kHide) + Move(1, 8) + "Y" + Move(1, 1) + std::string(kShow)},
        // Past the last column the terminal's cursor is not where the next
        // row begins.
        PaintCase{"ALetterOnTheLastColumnMovesToTheNextRow", Frame({{1, std::string(79, '=')}}, 1, 80),
                  Frame({{1, std::string(80, '=')}, {2, "x"}}, 2, 2), {25, 80}, false,
                  std::string("=") + std::string(kHide) + Move(2, 1) + "x" + Move(2, 2) + std::string(kShow)},
        PaintCase{"AClearedCellIsWrittenBlank", Frame({{4, "ab"}}), Frame({}, 1, 1), {25, 80}, false,
                  std::string(kHide) + Move(4, 1) + "  " + Move(1, 1) + std::string(kShow)},
        PaintCase{"AResizeRedrawsEverythingThoughNothingChanged", Frame({{2, "ñ"}}), Frame({{2, "ñ"}}, 2, 2),
                  {30, 100}, true,
                  std::string(kHide) + std::string(kClear) + Move(2, 1) + "ñ" + Move(2, 2) + std::string(kShow)},
        // 80 x 24 shows all 24 rows of text; row 25 is never written.
        PaintCase{"EightyByTwentyFourIsLargeEnough", Frame({}), Frame({{24, "fin"}}, 24, 4), {24, 80}, true,
                  std::string(kHide) + std::string(kClear) + Move(24, 1) + "fin" + Move(24, 4) + std::string(kShow)},
        // Too narrow: the columns past the window are not drawn, the cursor
        // stays on its last column, and the last row says so.
        PaintCase{"ANarrowWindowIsClippedAndTold", Frame({}), Frame({{1, "abcdefgh"}}, 1, 9), {25, 6}, true,
                  std::string(kHide) + std::string(kClear) + "abcdef" + Move(25, 1) + "\x1b[7mVentan\x1b[m" +
                      Move(1, 6) + std::string(kShow)},
        // Too short: the rows around the cursor, on all rows but the last.
        PaintCase{"AShortWindowShowsTheRowsAroundTheCursor", Frame({}),
                  Frame({{20, "arriba"}, {21, "? 7"}, {22, "?"}}, 22, 2, 20), {4, 80}, true,
                  std::string(kHide) + std::string(kClear) + "arriba" + Move(2, 1) + "? 7" + Move(3, 1) + "?" +
                      Notice(4) + Move(3, 2) + std::string(kShow)},
        // The view moved down a row with the cursor: the cells are compared
        // where the window shows them, so only those that differ there are
        // written.
        PaintCase{"AMovedViewWritesWhatDiffersOnTheWindow", Frame({{20, "? 1"}, {21, "? 2"}, {22, "?"}}, 22, 2, 20),
                  Frame({{20, "? 1"}, {21, "? 2"}, {22, "? 3"}, {23, "?"}}, 23, 2, 21), {4, 80}, false,
                  std::string(kHide) + Move(1, 3) + "2" + Move(2, 3) + "3" + Move(3, 2) + std::string(kShow)},
        PaintCase{"AFullRowIsDrawnToTheLastColumn", Frame({}), Frame({{1, kLong}}, 1, 80), {25, 80}, true,
                  std::string(kHide) + std::string(kClear) + kLong + Move(1, 80) + std::string(kShow)}),
    [](const ::testing::TestParamInfo<PaintCase>& test) { return std::string(test.param.name); });

TEST(Paint, LettersAreWrittenInTheTerminalsCharacterSet) {
  const TtyFrame next = Frame({{1, "Regresión"}}, 1, 10);
  const std::string tail = Move(1, 10) + std::string(kShow);
  const std::string head = std::string(kHide) + std::string(kClear);
  EXPECT_EQ(PaintBytes(Frame({}), next, {25, 80}, TextEncoding::Ascii, true), head + "Regresion" + tail);
  EXPECT_EQ(PaintBytes(Frame({}), next, {25, 80}, TextEncoding::Latin1, true), head + "Regresi\xf3n" + tail);
}

TEST(Paint, AShortWindowKeepsTheCursorRowInViewAtEveryStep) {
  // Pairs typed one per row down a 20-row window: the cursor's row is always
  // on the window, never on its notice row.
  const WindowSize window{20, 80};
  TtyFrame shown = Frame({});
  for (int row = 1; row <= Screen::kTextRows; ++row) {
    TtyFrame next = Frame(NumberedRows(), row, 3);
    next.top = ViewTop(shown.top, row, window);
    const std::string bytes = PaintBytes(shown, next, window, TextEncoding::Utf8, row == 1);
    const int window_row = row - next.top + 1;
    ASSERT_GE(window_row, 1) << "row " << row;
    ASSERT_LE(window_row, window.rows - 1) << "row " << row;
    const std::string tail = bytes.ends_with(kShow) ? bytes.substr(0, bytes.size() - kShow.size()) : bytes;
    EXPECT_TRUE(tail.ends_with(Move(window_row, 3))) << "row " << row;
    shown = next;
  }
}

struct TopCase {
  int shown_top;
  int cursor_row;
  WindowSize window;
  int top;
};

class Top : public ::testing::TestWithParam<TopCase> {};

TEST_P(Top, MovesAsLittleAsKeepsTheCursorInView) {
  const TopCase& c = GetParam();
  EXPECT_EQ(ViewTop(c.shown_top, c.cursor_row, c.window), c.top)
      << "top " << c.shown_top << ", cursor row " << c.cursor_row << ", window " << c.window.columns << " x "
      << c.window.rows;
}

INSTANTIATE_TEST_SUITE_P(Cases, Top,
                         ::testing::Values(
                             // Large enough: always from the top.
                             TopCase{1, 24, {25, 80}, 1}, TopCase{1, 24, {24, 80}, 1}, TopCase{7, 3, {50, 132}, 1},
                             // 19 rows of screen above the notice.
                             TopCase{1, 19, {20, 80}, 1}, TopCase{1, 20, {20, 80}, 2}, TopCase{5, 24, {20, 80}, 6},
                             TopCase{6, 10, {20, 80}, 6}, TopCase{6, 1, {20, 80}, 1},
                             // Too narrow but tall: all 24 rows fit.
                             TopCase{1, 24, {25, 70}, 1},
                             // One or two rows: only the cursor's row.
                             TopCase{1, 9, {2, 80}, 9}, TopCase{3, 1, {1, 80}, 1}),
                         [](const auto& test) {
                           const TopCase& c = test.param;
                           return test_names::CaseName(test.index, "shown " + std::to_string(c.shown_top) + " cursor " +
                                                                       std::to_string(c.cursor_row) + " window " +
                                                                       std::to_string(c.window.rows) + "x" +
                                                                       std::to_string(c.window.columns));
                         });

struct FarewellCase {
  const char* name;
  TtyFrame shown;
  WindowSize window;
  std::string bytes;
};

class Farewell : public ::testing::TestWithParam<FarewellCase> {};

TEST_P(Farewell, LeavesTheCursorBelowTheLastText) {
  const FarewellCase& c = GetParam();
  EXPECT_EQ(FarewellBytes(c.shown, c.window), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Farewell,
    ::testing::Values(
        FarewellCase{"BelowTheLastRowOfText", Frame({{1, "a"}, {15, "Elija opción : 5"}, {17, "Fin"}}, 18, 1), {25, 80},
                     Move(18, 1) + std::string(kShow)},
        FarewellCase{"ABlankScreenFromTheTop", Frame({}), {25, 80}, Move(1, 1) + std::string(kShow)},
        // Text on the window's last row: the window scrolls up by one.
        FarewellCase{"ALastRowOfTextScrolls", Frame({{24, "?"}}), {24, 80},
                     Move(24, 1) + "\r\n" + std::string(kShow)},
        FarewellCase{"BelowTheLastRowOfAWindowTooWide", Frame({{24, "?"}}), {40, 100},
                     Move(25, 1) + std::string(kShow)},
        // Too short: the notice goes, and the shell starts on its row.
        FarewellCase{"TheNoticeIsErased", Frame(NumberedRows(), 24, 3, 6), {20, 80},
                     Move(20, 1) + "\x1b[K" + Move(20, 1) + std::string(kShow)},
        FarewellCase{"BelowTheLastTextOfTheView", Frame({{20, "? 1"}}, 21, 1, 20), {4, 80},
                     Move(4, 1) + "\x1b[K" + Move(2, 1) + std::string(kShow)}),
    [](const ::testing::TestParamInfo<FarewellCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace plinar
