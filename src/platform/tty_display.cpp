/*
 * Puts off text screens until ShowDeferred, or hands them to the picture while one is up. Paint
 * sends the difference from shown_, so shown_ and window_ must match what the terminal last
 * received.
 */
#include "platform/tty_display.h"

#include <utility>

#include "platform/signals.h"
#include "platform/window_size.h"

namespace plinar {

TtyDisplay::TtyDisplay(ScreenOutput& output, TextEncoding encoding)
    : output_(output), fd_(output.Fd()), encoding_(encoding), farewell_(PushTerminalStep(fd_, "", "")) {}

void TtyDisplay::Show(const Screen& screen) {
  if (picture_.Shown()) return picture_.ShowText(screen, encoding_);
  // Only the address is kept: the screen must outlive the wait, and a later Show replaces it.
  deferred_ = &screen;
}

void TtyDisplay::ShowDeferred() {
  if (const Screen* screen = std::exchange(deferred_, nullptr)) PaintScreen(*screen);
}

void TtyDisplay::PaintScreen(const Screen& screen) {
  deferred_ = nullptr;
  // Taken before the test because taking clears the request; a short-circuited || would leave it
  // set and force another whole paint.
  const bool asked = TakeRedrawAsked();
  Paint(FrameOf(screen), !drawn_ || asked);
}

void TtyDisplay::RedrawIfAsked() {
  // While the picture is up, the picture is what was shown last.
  if (picture_.Shown()) {
    if (TakeRedrawAsked()) picture_.Redraw();
  } else if (drawn_ && TakeRedrawAsked()) {
    Paint(shown_, true);
  }
}

void TtyDisplay::Paint(TtyFrame next, bool whole) {
  if (whole) window_ = MeasureWindow();
  next.top = ViewTop(shown_.top, next.row, window_);
  std::string out = PaintBytes(shown_, next, window_, encoding_, whole);
  if (bell_) out += '\a';
  output_.Write(out);
  shown_ = next;
  drawn_ = true;
  bell_ = false;
  // The way back depends on the frame just painted, so every paint renews it.
  SetUndoBytes(farewell_, FarewellBytes(shown_, window_));
}

WindowSize TtyDisplay::MeasureWindow() const {
  const auto host = ReadHostWindow(fd_);
  if (!host) return {};
  return {host->rows, host->columns};
}

}  // namespace plinar
