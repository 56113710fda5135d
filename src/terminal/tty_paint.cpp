#include "terminal/tty_paint.h"

#include <algorithm>
#include <string_view>

#include "codepage/cp437.h"
#include "terminal/control_sequences.h"
#include "terminal/terminal_letters.h"

namespace plinar {

ScreenCells CellsOf(const Screen& screen) {
  ScreenCells cells;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c) cells[r - 1][c - 1] = screen.Cell(r, c);
  return cells;
}

TtyFrame FrameOf(const Screen& screen) {
  TtyFrame frame;
  frame.cells = CellsOf(screen);
  frame.row = screen.Row();
  frame.column = std::min(screen.Column(), Screen::kColumns);
  return frame;
}

std::string TextOverPictureBytes(const ScreenCells& text, WindowSize window, TextEncoding encoding) {
  const int rows = std::min(Screen::kRows, NoticeShown(window) ? window.rows - 1 : window.rows);
  const int columns = std::min(Screen::kColumns, window.columns);
  std::string out;
  for (int r = 0; r < rows; ++r) {
    const auto& cells = text[static_cast<std::size_t>(r)];
    int first = 0, end = columns;
    while (first < end && cells[static_cast<std::size_t>(first)] == ' ') ++first;
    while (end > first && cells[static_cast<std::size_t>(end - 1)] == ' ') --end;
    if (first == end) continue;
    AppendMove(out, r + 1, first + 1);
    for (int c = first; c < end; ++c) AppendTerminalLetter(out, cells[static_cast<std::size_t>(c)], encoding);
  }
  return out;
}
namespace {

constexpr std::string_view kEraseRow = "\x1b[K";
constexpr std::string_view kReverse = "\x1b[7m";
constexpr std::string_view kPlain = "\x1b[m";
constexpr std::string_view kTooSmall = "Ventana pequeña: hacen falta 80 x 24";
// A move costs at least six bytes.
constexpr int kShortGap = 4;

using Row = std::array<unsigned char, Screen::kColumns>;

// How many of the window's rows show the screen: all of the screen's that
// fit, or all but the notice row.
int ViewRows(WindowSize window) {
  if (!WindowTooSmall(window)) return std::min(Screen::kRows, window.rows);
  return std::clamp(window.rows - 1, 1, Screen::kTextRows);
}

// The screen row on window row w of the frame; null past the screen's end.
const Row* ViewRow(const TtyFrame& frame, int w) {
  const int r = frame.top + w - 1;
  return r >= 1 && r <= Screen::kRows ? &frame.cells[r - 1] : nullptr;
}

bool Blank(const Row* row) {
  return row == nullptr || std::all_of(row->begin(), row->end(), [](unsigned char c) { return c == ' '; });
}

}  // namespace

bool WindowTooSmall(WindowSize window) {
  return window.rows < Screen::kTextRows || window.columns < Screen::kColumns;
}

bool NoticeShown(WindowSize window) { return WindowTooSmall(window) && window.rows >= 2; }

void AppendNotice(std::string& out, WindowSize window, TextEncoding encoding) {
  AppendMove(out, window.rows, 1);
  out += kReverse;
  const std::string text = ToCodePage437(kTooSmall);
  const auto shown = std::min(text.size(), static_cast<std::size_t>(window.columns));
  for (std::size_t i = 0; i < shown; ++i) AppendTerminalLetter(out, static_cast<unsigned char>(text[i]), encoding);
  out += kPlain;
}

int ViewTop(int shown_top, int cursor_row, WindowSize window) {
  if (!WindowTooSmall(window)) return 1;
  const int rows = ViewRows(window);
  int top = std::clamp(shown_top, cursor_row - rows + 1, cursor_row);
  return std::clamp(top, 1, Screen::kRows - rows + 1);
}

// Only what fits in the window is drawn: a character past its last column or
// row would wrap or scroll the terminal. Rows that did not change are passed
// over whole. The terminal's cursor stands where the last paint left it, shown:
// cells written from there on need no move, and the cursor is hidden only
// while it jumps about, so a character typed at the cursor costs its own bytes.
std::string PaintBytes(const TtyFrame& shown, const TtyFrame& next, WindowSize window, TextEncoding encoding,
                       bool whole) {
  std::string out;
  if (whole) out += kClearWindow;
  const int rows = ViewRows(window);
  const int columns = std::min(Screen::kColumns, window.columns);
  // Where the terminal's cursor stands after what was sent (past the last
  // column: wherever the terminal keeps it there).
  int at_row = whole ? 1 : std::clamp(shown.row - shown.top + 1, 1, rows);
  int at_column = whole ? 1 : std::min(shown.column, columns);
  bool hidden = whole;
  for (int w = 1; w <= rows; ++w) {
    const Row* cells = ViewRow(next, w);
    if (cells == nullptr) break;
    const Row* before = whole ? nullptr : ViewRow(shown, w);
    if (before != nullptr && *before == *cells) continue;
    for (int c = 1; c <= columns; ++c) {
      const unsigned char cell = (*cells)[c - 1];
      if (whole ? cell == ' ' : before != nullptr && cell == (*before)[c - 1]) continue;
      if (w == at_row && c > at_column && c - at_column <= kShortGap) {
        // Writing the few cells in between again is shorter than a move.
        for (int g = at_column; g < c; ++g) AppendTerminalLetter(out, (*cells)[g - 1], encoding);
      } else if (w != at_row || c != at_column) {
        if (!hidden) out += kHideCursor;
        hidden = true;
        AppendMove(out, w, c);
      }
      AppendTerminalLetter(out, cell, encoding);
      at_row = w;
      at_column = c + 1;
    }
  }
  if (whole && NoticeShown(window)) AppendNotice(out, window, encoding);
  if (whole) out.insert(0, kHideCursor);
  const int cursor_row = std::clamp(next.row - next.top + 1, 1, rows);
  const int cursor_column = std::min(next.column, columns);
  if (hidden || at_row != cursor_row || at_column != cursor_column) AppendMove(out, cursor_row, cursor_column);
  if (hidden) out += kShowCursor;
  return out;
}

std::string FarewellBytes(const TtyFrame& shown, WindowSize window) {
  std::string out;
  if (NoticeShown(window)) {
    AppendMove(out, window.rows, 1);
    out += kEraseRow;
  }
  int last = ViewRows(window);
  while (last > 0 && Blank(ViewRow(shown, last))) --last;
  if (last < window.rows) {
    AppendMove(out, last + 1, 1);
  } else {
    AppendMove(out, window.rows, 1);
    out += "\r\n";
  }
  out += kShowCursor;
  return out;
}

}  // namespace plinar
