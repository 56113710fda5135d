/*
 * Turns what was told of a window into a frame whose fields are at least 1, and sizes the picture
 * from that frame. FramePicture takes the host's figures first, then the told cell size, then the
 * defaults, and clamps in 64 bits before narrowing; SizePicture multiplies in plain int and relies
 * on those bounds.
 */
#include "terminal/picture_frame.h"

#include <algorithm>

#include "console/screen.h"

namespace plinar {
namespace {

constexpr int kSixelBand = 6;  // pixel rows
// A cell's pixels when nobody tells them.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;
constexpr int kLargestCellWidth = kLargestScreenWidth / Screen::kColumns;
constexpr int kLargestCellHeight = kLargestScreenHeight / Screen::kRows;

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
  // One missing side drops both, so a host width is not paired with a terminal height. A window
  // with fewer pixels than cells also lands here, its quotient being 0.
  if (width <= 0 || height <= 0) {
    width = told.cell_width > 0 ? told.cell_width : kDefaultCellWidth;
    height = told.cell_height > 0 ? told.cell_height : kDefaultCellHeight;
  }
  frame.cell_width = Within(width, 1, kLargestCellWidth);
  frame.cell_height = Within(height, 1, kLargestCellHeight);
  return frame;
}

PictureSize SizePicture(const PictureFrame& frame, PictureWay way) {
  const int height = Screen::kRows * frame.cell_height;
  // With 16-pixel cells the height is 400: (400 - 6) / 6 gives 65 bands, 390 rows, so 10 are left
  // out.
  const int left_out = way == PictureWay::Sixel ? height - (height - kSixelBand) / kSixelBand * kSixelBand : 0;
  PictureSize size;
  size.whole_width = Screen::kColumns * frame.cell_width;
  size.whole_height = height - left_out;
  size.shown_width = std::min(Screen::kColumns, frame.columns) * frame.cell_width;
  size.shown_height = std::min(size.whole_height, std::min(Screen::kRows, frame.rows) * frame.cell_height);
  return size;
}

ToldCell CellFromReplies(const TerminalReplies& replies, int rows, int columns) {
  // The cell width alone decides whether the cell size counts as answered.
  if (replies.cell_width > 0 || replies.area_width <= 0 || rows <= 0 || columns <= 0)
    return {replies.cell_width, replies.cell_height};
  return {replies.area_width / columns, replies.area_height / rows};
}

}  // namespace plinar
