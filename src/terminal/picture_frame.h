// The size of the picture on a terminal's window, worked out from what the
// host and the terminal tell of the window and its cells. None of it is
// trusted: a figure no real screen has is taken as the nearest one a real
// screen has, and the sums are done in 64 bits, so that the picture's memory
// is bounded whatever a terminal says.
#pragma once
#include <cstdint>

#include "terminal/picture_way.h"
#include "terminal/terminal_replies.h"

namespace plinar {

// The largest screen a picture is drawn for, in pixels (an 8K screen); the
// picture covers 80 x 25 cells of it at most.
constexpr int kLargestScreenWidth = 7680;
constexpr int kLargestScreenHeight = 4320;

// What was told, as it was told; 0 (or less) for what was not.
struct ToldWindow {
  std::int64_t rows = 0;  // the window's cells, as the host tells them
  std::int64_t columns = 0;
  std::int64_t pixel_width = 0;  // the window's pixels, as the host tells them
  std::int64_t pixel_height = 0;
  std::int64_t cell_width = 0;  // a cell's pixels, as the terminal's answers tell them
  std::int64_t cell_height = 0;
};

struct PictureFrame {
  int rows = 0;  // the window's cells: 1 or more
  int columns = 0;
  int cell_width = 0;  // a cell's pixels: 1 or more, 80 or 25 of them within the largest screen
  int cell_height = 0;
  // The terminal draws a Sixel band that reaches into its last six pixel
  // rows (some do not: see SizePicture).
  bool draws_last_sixel_band = false;
};

// The window's cells (80 x 25 when the host tells none) and the cell's pixels:
// the host's window pixels over its cells, else the terminal's own cell
// size, else 8 x 16.
PictureFrame FramePicture(const ToldWindow& told);

// A size in pixels, dots or cells.
struct Extent {
  int width = 0;
  int height = 0;
};

// full scaled by the largest factor, at most most, that keeps it within room
// (its proportions kept, each side rounded to the nearest unit, at least 1).
Extent FitWithin(Extent full, Extent room, int most);

// The cells of the window that the picture may take: all of them, or all but
// the last row, where a window too small for the text screen says so.
Extent PictureRoom(const PictureFrame& frame);

// The pixels of a kitty or Sixel picture: those of the 80 x 25 cells it
// covers, shrunk to the room when the window is smaller, never enlarged.
// Some Sixel terminals (xterm as a VT340 among them) draw no band that
// reaches into the last six pixel rows of their screen: unless the frame says
// the terminal draws it, a Sixel picture is squeezed into the whole bands
// above those.
Extent SizePicture(const PictureFrame& frame, PictureWay way);

// The dots of a braille or ASCII picture (2 x 4 a cell in braille, one a
// cell in ASCII) in room cells: the proportions of the 80 x 25 cells it
// covers, as large as the room allows, every dot of it used, but never more
// dots across than the picture has pixels.
Extent SizeCellPicture(Extent room, PictureWay way);

struct ToldCell {
  int width = 0;  // 0 (or less) when not told
  int height = 0;
};

// The cell's pixels that the terminal's answers tell: its cell-size answer,
// else its text area over the window's cells (when the host tells those).
ToldCell CellFromReplies(const TerminalReplies& replies, int rows, int columns);

}  // namespace plinar
