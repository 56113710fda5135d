// The screen on a real terminal: the 80 x 25 cells at the window's top left
// (or the rows around the cursor in a window too small), redrawn where they
// changed, the terminal's own colours, the cursor where the console's stands.
#pragma once
#include <string>
#include <utility>

#include "console/display.h"
#include "platform/screen_output.h"
#include "platform/terminal_state.h"
#include "platform/tty_picture.h"
#include "terminal/text_encoding.h"
#include "terminal/tty_paint.h"

namespace plinar {

class TtyDisplay : public Display {
 public:
  TtyDisplay(ScreenOutput& output, TextEncoding encoding);

  // The screen to paint when the program next waits (ShowDeferred); while
  // the picture is up, the text is written over it at once.
  void Show(const Screen& screen) override;
  void Bell() override { bell_ = true; }
  // The screen of the last Show, painted now: before the program blocks for
  // a key, and as the run ends. The one place the text screen is painted, so
  // keys typed ahead or pasted are all taken before it is painted again, and
  // the bells of the keys between two paints ring once. The cells that changed
  // since the last paint go in one write, then the cursor and a queued bell;
  // the first paint, and the first after a resize or a continue, clears the
  // window and draws everything.
  void ShowDeferred();
  // While the picture is up, Show writes the text over it; the text screen
  // after it is drawn whole.
  void ShowPicture(const Bitmap& picture) override {
    picture_.Show(picture, std::exchange(bell_, false));
    drawn_ = false;
    deferred_ = nullptr;
  }
  void LeavePicture() override { picture_.Leave(); }
  TtyPicture& picture() { return picture_; }
  // If the window was resized or the program continued after a stop, draws
  // the last screen shown again, whole, now.
  void RedrawIfAsked();

 private:
  void PaintScreen(const Screen& screen);
  void Paint(TtyFrame next, bool whole);
  WindowSize MeasureWindow() const;

  ScreenOutput& output_;
  int fd_;
  TextEncoding encoding_;
  TtyPicture picture_{output_, encoding_};
  WindowSize window_;
  TtyFrame shown_;
  bool drawn_ = false;
  bool bell_ = false;
  // The screen of a Show whose paint was put off.
  const Screen* deferred_ = nullptr;
  // The way back to the shell: the cursor below the last screen.
  TerminalStep* farewell_;
};

}  // namespace plinar
