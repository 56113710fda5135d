/*
 * Turns what is told of a window into a bounded frame, and a frame into the size of the picture to
 * draw. FramePicture fills in missing figures and clamps the rest, so the products of a frame's
 * sides stay well within int. SizePicture works in pixels and SizeCellPicture in dots, and both
 * leave the scaling to FitWithin.
 */
#include "terminal/picture_frame.h"

#include <algorithm>

#include "console/bitmap.h"
#include "console/screen.h"
#include "terminal/tty_paint.h"

namespace plinar {
namespace {

constexpr int kSixelBand = 6;  // pixel rows
// A cell's pixels when nobody tells them.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;
constexpr int kLargestCellWidth = kLargestScreenWidth / Screen::kColumns;
constexpr int kLargestCellHeight = kLargestScreenHeight / Screen::kRows;

// A cell's dots across and down.
Extent DotsOfCell(PictureWay way) { return way == PictureWay::Braille ? Extent{2, 4} : Extent{1, 1}; }

int Within(std::int64_t value, int least, int most) {
  return static_cast<int>(std::clamp<std::int64_t>(value, least, most));
}

}  // namespace

PictureFrame FramePicture(const ToldWindow& told) {
  const bool host_told = told.rows > 0 && told.columns > 0;
  PictureFrame frame;
  frame.rows = host_told ? Within(told.rows, 1, kLargestScreenHeight) : Screen::kRows;
  frame.columns = host_told ? Within(told.columns, 1, kLargestScreenWidth) : Screen::kColumns;
  // Whole pixels a cell: what a window has beyond its cells is its border.
  std::int64_t width = host_told ? told.pixel_width / told.columns : 0;
  std::int64_t height = host_told ? told.pixel_height / told.rows : 0;
  // One side without a usable figure discards both, so the host's width is never paired with a
  // height from elsewhere.
  if (width <= 0 || height <= 0) {
    width = told.cell_width > 0 ? told.cell_width : kDefaultCellWidth;
    height = told.cell_height > 0 ? told.cell_height : kDefaultCellHeight;
  }
  frame.cell_width = Within(width, 1, kLargestCellWidth);
  frame.cell_height = Within(height, 1, kLargestCellHeight);
  return frame;
}

Extent FitWithin(Extent full, Extent room, int most) {
  const std::int64_t full_width = std::max(full.width, 1), full_height = std::max(full.height, 1);
  // A room of zero or less counts as 1; most must be at least 1, or the clamp's bounds would
  // cross.
  const std::int64_t width = std::clamp<std::int64_t>(room.width, 1, most * full_width);
  const std::int64_t height = std::clamp<std::int64_t>(room.height, 1, most * full_height);
  // The nearest whole unit to a * b / c.
  const auto scaled = [](std::int64_t a, std::int64_t b, std::int64_t c) {
    return static_cast<int>(std::max<std::int64_t>(1, (2 * a * b + c) / (2 * c)));
  };
  // The tighter side sets the scale, found by cross-multiplying to avoid fractions. For 640 x 400
  // in a room of 500 x 400, 200000 <= 256000, so the width is 500 and the height, 312.5, rounds up
  // to 313.
  if (width * full_height <= height * full_width)
    return {static_cast<int>(width), scaled(full_height, width, full_width)};
  return {scaled(full_width, height, full_height), static_cast<int>(height)};
}

Extent PictureRoom(const PictureFrame& frame) {
  const WindowSize window{frame.rows, frame.columns};
  return {frame.columns, NoticeShown(window) ? frame.rows - 1 : frame.rows};
}

Extent SizePicture(const PictureFrame& frame, PictureWay way) {
  const Extent room = PictureRoom(frame);
  Extent size = FitWithin({Screen::kColumns * frame.cell_width, Screen::kRows * frame.cell_height},
                          {room.width * frame.cell_width, room.height * frame.cell_height}, 1);
  // A height of 400 becomes 394 / 6 * 6 = 390 while the width stays; heights below 12 would come
  // to 0, hence the floor of 1.
  if (way == PictureWay::Sixel && !frame.draws_last_sixel_band)
    size.height = std::max(1, (size.height - kSixelBand) / kSixelBand * kSixelBand);
  return size;
}

Extent SizeCellPicture(Extent room, PictureWay way) {
  const Extent cell = DotsOfCell(way);
  const Extent full{Screen::kColumns * cell.width, Screen::kRows * cell.height};
  return FitWithin(full, {room.width * cell.width, room.height * cell.height}, Bitmap::kWidth / full.width);
}

ToldCell CellFromReplies(const TerminalReplies& replies, int rows, int columns) {
  // A cell answer wins over the text area, and rows and columns are checked before they divide.
  if (replies.cell_width > 0 || replies.area_width <= 0 || rows <= 0 || columns <= 0)
    return {replies.cell_width, replies.cell_height};
  return {replies.area_width / columns, replies.area_height / rows};
}

}  // namespace plinar
