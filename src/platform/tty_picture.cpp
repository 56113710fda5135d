#include "platform/tty_picture.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/terminal_state.h"
#include "platform/window_size.h"
#include "terminal/cell_picture.h"
#include "terminal/kitty_image.h"
#include "terminal/picture_frame.h"
#include "terminal/scaled_picture.h"
#include "terminal/sixel_image.h"
#include "terminal/control_sequences.h"

namespace plinar {
namespace {

// A Sixel image at the window's top left that neither scrolls the window nor
// moves the cursor.
constexpr std::string_view kSixelAtHome = "\x1b[?80h";
constexpr std::string_view kSixelAtCursor = "\x1b[?80l";
// Large single writes stall some terminals over a network.
constexpr std::size_t kLargestWrite = 16 * 1024 - 1;

PictureFrame MeasureWindow(int fd, const TerminalGraphics& graphics) {
  ToldWindow told;
  if (const auto host = ReadHostWindow(fd)) {
    told.rows = host->rows;
    told.columns = host->columns;
    told.pixel_width = host->pixel_width;
    told.pixel_height = host->pixel_height;
  }
  told.cell_width = graphics.cell_width;
  told.cell_height = graphics.cell_height;
  return FramePicture(told);
}

// The picture over the text area of 80 x 25 cells, cut to the part of it
// that the window shows.
PixelGrid ImageForWindow(const Bitmap& picture, const PictureFrame& window, PictureWay way) {
  const PictureSize size = SizePicture(window, way);
  PixelGrid whole = ScalePicture(picture, size.whole_width, size.whole_height);
  const int width = size.shown_width, height = size.shown_height;
  if (width == whole.width && height == whole.height) return whole;
  PixelGrid cut{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    std::copy_n(whole.lit.begin() + static_cast<std::ptrdiff_t>(y) * whole.width, width,
                cut.lit.begin() + static_cast<std::ptrdiff_t>(y) * width);
  return cut;
}

void AppendCells(std::string& out, const std::vector<std::string>& rows, const PictureFrame& window, bool braille) {
  const int shown_rows = std::min(static_cast<int>(rows.size()), window.rows);
  const std::size_t cell_bytes = braille ? 3 : 1;
  const std::size_t shown_bytes = static_cast<std::size_t>(std::min(Screen::kColumns, window.columns)) * cell_bytes;
  for (int r = 0; r < shown_rows; ++r) {
    AppendMove(out, r + 1, 1);
    out += std::string_view(rows[static_cast<std::size_t>(r)]).substr(0, shown_bytes);
  }
}

ScreenCells BlankCells() {
  ScreenCells cells;
  for (auto& row : cells) row.fill(' ');
  return cells;
}

}  // namespace

void TtyPicture::Show(const Bitmap& picture, bool bell) {
  std::string out;
  if (!shown_ || picture.bits != last_.bits) {
    out = PictureBytes(picture);
    text_ = BlankCells();  // the picture's window was cleared
  }
  if (bell) out += '\a';
  Write(out);
}

void TtyPicture::Redraw() {
  Write(PictureBytes(last_));
  WriteText();
}

void TtyPicture::ShowText(const Screen& screen, TextEncoding letters) {
  const ScreenCells text = CellsOf(screen);
  // The same text shown again (the report before its key, and at the key)
  // stands on the window already.
  if (text == text_ && letters == letters_) return;
  text_ = text;
  letters_ = letters;
  WriteText();
}

std::string TtyPicture::PictureBytes(const Bitmap& picture) {
  const PictureFrame window = MeasureWindow(output_.Fd(), graphics_);
  std::string out{kHideCursor};
  out += kClearWindow;
  switch (graphics_.way) {
    case PictureWay::Kitty:
      for (const std::string& chunk : KittyImage(ImageForWindow(picture, window, PictureWay::Kitty))) out += chunk;
      break;
    case PictureWay::Sixel:
      out += kSixelAtHome;
      out += SixelImage(ImageForWindow(picture, window, PictureWay::Sixel));
      out += kSixelAtCursor;
      break;
    case PictureWay::Braille:
      AppendCells(out, BrailleRows(picture, Screen::kColumns, Screen::kRows), window, true);
      break;
    case PictureWay::Ascii:
      AppendCells(out, AsciiRows(picture, Screen::kColumns, Screen::kRows), window, false);
      break;
  }
  last_ = picture;
  shown_ = true;
  // Should a signal end the run now, the picture goes with it. (The kitty
  // image was shown on a clear window: taking it away leaves the window clear.)
  std::string farewell = graphics_.way == PictureWay::Kitty ? KittyDelete() + "\x1b[H" : std::string(kClearWindow);
  farewell += kShowCursor;
  if (way_back_ == nullptr) way_back_ = PushTerminalStep(output_.Fd(), "", "");
  SetUndoBytes(way_back_, farewell);
  return out;
}

void TtyPicture::WriteText() {
  const PictureFrame window = MeasureWindow(output_.Fd(), graphics_);
  Write(TextOverPictureBytes(text_, {window.rows, window.columns}, letters_));
}

void TtyPicture::Leave() {
  if (!shown_) return;
  std::string out = graphics_.way == PictureWay::Kitty ? KittyDelete() : std::string();
  out += kClearWindow;
  Write(out);
  SetUndoBytes(way_back_, "");
  shown_ = false;
}

void TtyPicture::Write(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += kLargestWrite) output_.Write(bytes.substr(at, kLargestWrite));
}

}  // namespace plinar
