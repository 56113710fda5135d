#include "platform/tty_picture.h"

#include <string>
#include <string_view>

#include "platform/terminal_state.h"
#include "platform/window_size.h"
#include "terminal/control_sequences.h"
#include "terminal/kitty_image.h"
#include "terminal/picture_frame.h"

namespace plinar {
namespace {

// Large single writes stall some terminals over a network.
constexpr std::size_t kLargestWrite = 16 * 1024 - 1;

PictureFrame MeasureWindow(int fd, const TerminalGraphics& graphics) {
  ToldWindow told;
  if (const auto host = ReadWindowOrEnvironment(fd)) {
    told.rows = host->rows;
    told.columns = host->columns;
    told.pixel_width = host->pixel_width;
    told.pixel_height = host->pixel_height;
  }
  told.cell_width = graphics.cell_width;
  told.cell_height = graphics.cell_height;
  return FramePicture(told);
}

}  // namespace

void TtyPicture::Show(const Bitmap& picture, bool bell) {
  std::string out;
  if (!window_.Up(picture)) out = PictureBytes(picture);
  if (bell) out += '\a';
  Write(out);
}

void TtyPicture::Redraw() {
  Write(window_.Redraw(MeasureWindow(output_.Fd(), graphics_), graphics_.way));
}

void TtyPicture::ShowText(const Screen& screen, TextEncoding letters) {
  const PictureFrame window = MeasureWindow(output_.Fd(), graphics_);
  Write(window_.ShowText(screen, {window.rows, window.columns}, letters));
}

std::string TtyPicture::PictureBytes(const Bitmap& picture) {
  std::string out = window_.Show(picture, MeasureWindow(output_.Fd(), graphics_), graphics_.way, letters_);
  // Should a signal end the run now, the picture goes with it. (The kitty
  // image was shown on a clear window: taking it away leaves the window clear.)
  std::string farewell = graphics_.way == PictureWay::Kitty ? KittyDelete() + "\x1b[H" : std::string(kClearWindow);
  farewell += kShowCursor;
  if (way_back_ == nullptr) way_back_ = PushTerminalStep(output_.Fd(), "", "");
  SetUndoBytes(way_back_, farewell);
  return out;
}

void TtyPicture::Leave() {
  if (!window_.Shown()) return;
  Write(window_.Leave(graphics_.way));
  SetUndoBytes(way_back_, "");
}

void TtyPicture::Write(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += kLargestWrite) output_.Write(bytes.substr(at, kLargestWrite));
}

}  // namespace plinar
