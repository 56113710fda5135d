#include "web/page_display.h"

#include <utility>

#include "terminal/picture_frame.h"

namespace plinar {
namespace {

// The page's terminal is 80 x 25 cells and speaks UTF-8.
constexpr WindowSize kWindow{Screen::kRows, Screen::kColumns};
constexpr TextEncoding kLetters = TextEncoding::Utf8;

}  // namespace

void PageDisplay::Show(const Screen& screen) {
  if (picture_.Shown()) return Paint(screen);
  deferred_ = &screen;
}

void PageDisplay::ShowDeferred() {
  if (const Screen* screen = deferred_) Paint(*screen);
}

void PageDisplay::Paint(const Screen& screen) {
  deferred_ = nullptr;
  // Over the picture the text, as on a terminal.
  if (picture_.Shown()) return Write(picture_.ShowText(screen, kWindow, kLetters));
  const TtyFrame next = FrameOf(screen);
  std::string out = PaintBytes(shown_, next, kWindow, kLetters, !drawn_);
  shown_ = next;
  drawn_ = true;
  Write(std::move(out));
}

// The page's terminal draws the last band of a Sixel image.
void PageDisplay::ShowPicture(const Bitmap& picture) {
  deferred_ = nullptr;
  if (picture_.Up(picture)) return Write({});
  int cell_width = 0, cell_height = 0;
  cell_size_(cell_width, cell_height);
  const PictureFrame window{kWindow.rows, kWindow.columns, cell_width, cell_height, true};
  drawn_ = false;
  Write(picture_.Show(picture, window, PictureWay::Sixel, kLetters));
  if (kept_) kept_(&picture);
}

void PageDisplay::LeavePicture() {
  if (!picture_.Shown()) return;
  Write(picture_.Leave(PictureWay::Sixel));
  if (kept_) kept_(nullptr);
}

void PageDisplay::Write(std::string out) {
  if (std::exchange(bell_, false)) out += '\a';
  write_(out);
}

}  // namespace plinar
