#include "platform/tty_display.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/signals.h"
#include "terminal/terminal_letters.h"
#include "platform/terminal_state.h"
#include "platform/write_all.h"

namespace plinar {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kClearWindow = "\x1b[H\x1b[2J";
// A move costs at least six bytes.
constexpr int kShortGap = 4;

void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

TtyDisplay::TtyDisplay(int fd, TextEncoding encoding) : fd_(fd), encoding_(encoding) {}

void TtyDisplay::Show(const Screen& screen) {
  if (picture_.Shown()) return picture_.ShowText(screen, encoding_);
  Picture next;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kColumns; ++c) next.cells[r - 1][c - 1] = screen.Cell(r, c);
  next.row = screen.Row();
  next.column = std::min(screen.Column(), Screen::kColumns);  // a full row shows the cursor on its last column
  const bool resized = TakeWindowResized();
  Paint(next, !drawn_ || resized);
}

void TtyDisplay::FollowResize() {
  if (drawn_ && TakeWindowResized()) Paint(shown_, true);
}

// Only what fits in the window is drawn: a character past its last column or
// row would wrap or scroll the terminal.
void TtyDisplay::Paint(const Picture& next, bool whole) {
  std::string out;
  if (whole) {
    MeasureWindow();
    out += kClearWindow;
  }
  const int rows = std::min(Screen::kRows, window_rows_);
  const int columns = std::min(Screen::kColumns, window_columns_);
  // Where the terminal's cursor stands after what was sent; 0 when unknown.
  int at_row = whole ? 1 : 0;
  int at_column = whole ? 1 : 0;
  for (int r = 1; r <= rows; ++r) {
    const auto& cells = next.cells[r - 1];
    for (int c = 1; c <= columns; ++c) {
      if (whole ? cells[c - 1] == ' ' : cells[c - 1] == shown_.cells[r - 1][c - 1]) continue;
      if (r == at_row && c > at_column && c - at_column <= kShortGap) {
        // Writing the few cells in between again is shorter than a move.
        for (int g = at_column; g < c; ++g) AppendTerminalLetter(out, cells[g - 1], encoding_);
      } else if (r != at_row || c != at_column) {
        AppendMove(out, r, c);
      }
      AppendTerminalLetter(out, cells[c - 1], encoding_);
      at_row = r;
      at_column = c + 1;
    }
  }
  if (!out.empty()) out.insert(0, kHideCursor);
  AppendMove(out, std::min(next.row, window_rows_), std::min(next.column, window_columns_));
  out += kShowCursor;
  if (bell_) out += '\a';
  WriteAll(fd_, out);  // a terminal that went away has nobody to tell
  shown_ = next;
  drawn_ = true;
  bell_ = false;
  SetFarewell(fd_, Farewell());
}

void TtyDisplay::MeasureWindow() {
  winsize size{};
  const bool known = ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
  window_rows_ = known ? size.ws_row : Screen::kRows;
  window_columns_ = known ? size.ws_col : Screen::kColumns;
}

// The cursor to the start of the row below the last one that shows text; a
// window too short for that row scrolls up by one.
std::string TtyDisplay::Farewell() const {
  int last = std::min(Screen::kRows, window_rows_);
  const auto blank = [](unsigned char c) { return c == ' '; };
  while (last > 0 && std::all_of(shown_.cells[last - 1].begin(), shown_.cells[last - 1].end(), blank)) --last;
  std::string out;
  if (last < window_rows_) {
    AppendMove(out, last + 1, 1);
  } else {
    AppendMove(out, window_rows_, 1);
    out += "\r\n";
  }
  out += kShowCursor;
  return out;
}

}  // namespace plinar
