#include "web/page_display.h"

#include <utility>

#include "terminal/control_sequences.h"
#include "terminal/scaled_picture.h"
#include "terminal/sixel_image.h"

namespace plinar {
namespace {

// The page's terminal is 80 x 25 cells and speaks UTF-8.
constexpr WindowSize kWindow{Screen::kRows, Screen::kColumns};
constexpr TextEncoding kLetters = TextEncoding::Utf8;
// A Sixel image at the window's top left that neither scrolls the window nor
// moves the cursor.
constexpr std::string_view kSixelAtHome = "\x1b[?80h";
constexpr std::string_view kSixelAtCursor = "\x1b[?80l";

}  // namespace

void PageDisplay::Show(const Screen& screen) {
  if (picture_shown_) return Paint(screen);
  deferred_ = &screen;
}

void PageDisplay::ShowDeferred() {
  if (const Screen* screen = deferred_) Paint(*screen);
}

void PageDisplay::Paint(const Screen& screen) {
  deferred_ = nullptr;
  if (picture_shown_) {
    // Over the picture the text, as on a terminal.
    const ScreenCells cells = CellsOf(screen);
    if (cells == text_over_picture_) return Write({});
    text_over_picture_ = cells;
    return Write(TextOverPictureBytes(cells, kWindow, kLetters));
  }
  const TtyFrame next = FrameOf(screen);
  std::string out = PaintBytes(shown_, next, kWindow, kLetters, !drawn_);
  shown_ = next;
  drawn_ = true;
  Write(std::move(out));
}

void PageDisplay::ShowPicture(const Bitmap& picture) {
  deferred_ = nullptr;
  if (picture_shown_ && picture.bits == last_picture_.bits) return Write({});
  int cell_width = 0, cell_height = 0;
  cell_size_(cell_width, cell_height);
  std::string out{kHideCursor};
  out += kClearWindow;
  out += kSixelAtHome;
  out += SixelImage(ScalePicture(picture, Screen::kColumns * cell_width, Screen::kRows * cell_height));
  out += kSixelAtCursor;
  last_picture_ = picture;
  picture_shown_ = true;
  for (auto& row : text_over_picture_) row.fill(' ');
  drawn_ = false;
  Write(std::move(out));
  if (kept_) kept_(&picture);
}

void PageDisplay::LeavePicture() {
  if (!picture_shown_) return;
  picture_shown_ = false;
  Write(std::string(kClearWindow));
  if (kept_) kept_(nullptr);
}

void PageDisplay::Write(std::string out) {
  if (std::exchange(bell_, false)) out += '\a';
  write_(out);
}

}  // namespace plinar
