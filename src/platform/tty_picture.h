// The picture of the graphics screen on a real terminal, over the area of the
// 80 x 25 text screen at the window's top left.
#pragma once
#include <string>
#include <string_view>

#include "console/bitmap.h"
#include "console/screen.h"
#include "platform/screen_output.h"
#include "platform/terminal_probe.h"
#include "platform/terminal_state.h"
#include "terminal/text_encoding.h"
#include "terminal/window_picture.h"

namespace plinar {

class TtyPicture {
 public:
  // The notice of a window too small is written in letters.
  explicit TtyPicture(ScreenOutput& output, TextEncoding letters = TextEncoding::Utf8)
      : output_(output), letters_(letters) {}
  // How this terminal shows pictures; ASCII until told.
  void Use(const TerminalGraphics& graphics) { graphics_ = graphics; }

  // The picture in place of whatever the window shows, and the bell with it
  // when one was rung; a picture already shown is not sent again.
  void Show(const Bitmap& picture, bool bell);
  bool Shown() const { return window_.Shown(); }
  // The picture shown again, whole, at the window's size now (after a resize,
  // or a continue after a stop), with the text written over it.
  void Redraw();
  // The text screen's writing over the picture: on each row, from its first
  // letter to its last; the rest of the picture stays.
  void ShowText(const Screen& screen, TextEncoding letters);
  // Takes the picture off the window again: the window is left clear.
  void Leave();

 private:
  // The picture on a cleared window; its way back set.
  std::string PictureBytes(const Bitmap& picture);
  void Write(std::string_view bytes);

  ScreenOutput& output_;
  TextEncoding letters_;
  TerminalGraphics graphics_;
  // The way back while a picture is up; pushed at the first picture, so that
  // it is undone before the text screen's own way back.
  TerminalStep* way_back_ = nullptr;
  // The picture up, and the text last written over it (a failure's report):
  // a redrawn picture has it written over it again.
  WindowPicture window_;
};

}  // namespace plinar
