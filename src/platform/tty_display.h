// The screen on a real terminal: the 80 x 25 cells at the window's top left,
// redrawn where they changed, the terminal's own colours, the cursor where
// the console's stands.
#pragma once
#include <array>
#include <string>
#include <utility>

#include "console/display.h"
#include "platform/tty_picture.h"
#include "terminal/key_decoder.h"

namespace plinar {

class TtyDisplay : public Display {
 public:
  TtyDisplay(int fd, TextEncoding encoding);

  // The cells that changed since the last Show, in one write, then the
  // cursor and a queued bell. The first Show, and the first after a resize,
  // clears the window and draws everything.
  void Show(const Screen& screen) override;
  void Bell() override { bell_ = true; }
  // While the picture is up, Show writes the text over it; the text screen
  // after it is drawn whole.
  void ShowPicture(const Bitmap& picture) override {
    picture_.Show(picture, std::exchange(bell_, false));
    drawn_ = false;
  }
  void LeavePicture() override { picture_.Leave(); }
  TtyPicture& picture() { return picture_; }
  // If the window was resized, draws the last screen shown again, now.
  void FollowResize();

 private:
  struct Picture {
    std::array<std::array<unsigned char, Screen::kColumns>, Screen::kRows> cells{};
    int row = 1;
    int column = 1;
  };

  void Paint(const Picture& next, bool whole);
  void MeasureWindow();
  std::string Farewell() const;

  int fd_;
  TextEncoding encoding_;
  TtyPicture picture_{fd_};
  int window_rows_ = Screen::kRows;
  int window_columns_ = Screen::kColumns;
  Picture shown_;
  bool drawn_ = false;
  bool bell_ = false;
};

}  // namespace plinar
