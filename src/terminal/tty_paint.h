// The bytes that bring a terminal window from the screen it shows to the
// next one: the cells that changed, the cursor, and on the way out the
// farewell. Pure: the window's size and character set come in as values.
#pragma once
#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/text_encoding.h"

namespace plinar {

using ScreenCells = std::array<std::array<unsigned char, Screen::kColumns>, Screen::kRows>;

// What the window shows of the screen.
struct TtyFrame {
  ScreenCells cells{};
  // The cursor on the screen; the column is at most 80.
  int row = 1;
  int column = 1;
  // The screen row on the window's first row: above 1 only while the window
  // is too short for the screen's 24 rows of text.
  int top = 1;
};

struct WindowSize {
  int rows = Screen::kRows;
  int columns = Screen::kColumns;
};

// The cells of the screen, and the screen as the window shows it: its cells
// and its cursor (a full row shows the cursor on its last column).
ScreenCells CellsOf(const Screen& screen);
TtyFrame FrameOf(const Screen& screen);

// Smaller than 80 x 24 in either direction: the window's last row then says
// so, and the other rows show the part of the screen around the cursor.
bool WindowTooSmall(WindowSize window);
// A window too small that has a row for saying so: its last.
bool NoticeShown(WindowSize window);
// Moves to the window's last row and says there, in reverse, how large the
// window must be (as much of it as the row holds).
void AppendNotice(std::string& out, WindowSize window, TextEncoding encoding);

// The top of the next frame: the shown frame's top, moved as little as keeps
// the cursor's row in view. 1 whenever the window is large enough.
int ViewTop(int shown_top, int cursor_row, WindowSize window);

// The bytes that change the window from shown to next: the cells that differ,
// or, when whole, a cleared window and every cell that is not blank (and the
// notice of a window too small); then the cursor, shown. Both frames are for
// this window (next.top from ViewTop); when whole, shown is not read.
std::string PaintBytes(const TtyFrame& shown, const TtyFrame& next, WindowSize window, TextEncoding encoding,
                       bool whole);

// The bytes that write the text over a picture: of each row the window
// shows (but the notice's), the text from its first letter to its last,
// blanks between included; the rest of the picture stays.
std::string TextOverPictureBytes(const ScreenCells& text, WindowSize window, TextEncoding encoding);

// The bytes that leave the window to the shell: the notice of a window too
// small erased, the cursor at the start of the row below the last one that
// shows text (a window too short for that row scrolls up by one), and shown.
std::string FarewellBytes(const TtyFrame& shown, WindowSize window);

}  // namespace plinar
