// The picture of the graphics screen on a real terminal, over the area of the
// 80 x 25 text screen at the window's top left.
#pragma once

#include "console/bitmap.h"
#include "console/screen.h"
#include "platform/terminal_probe.h"

namespace plinar {

class TtyPicture {
 public:
  explicit TtyPicture(int fd) : fd_(fd) {}
  // How this terminal shows pictures; ASCII until told.
  void Use(const TerminalGraphics& graphics) { graphics_ = graphics; }

  // The picture in place of whatever the window shows, and the bell with it
  // when one was rung; a picture already shown is not sent again.
  void Show(const Bitmap& picture, bool bell);
  bool Shown() const { return shown_; }
  // The text screen's writing over the picture: on each row, from its first
  // letter to its last; the rest of the picture stays.
  void ShowText(const Screen& screen, TextEncoding letters);
  // Takes the picture off the window again: the window is left clear.
  void Leave();

 private:
  int fd_;
  TerminalGraphics graphics_;
  bool shown_ = false;
  Bitmap last_;
};

}  // namespace plinar
