// The screen in the page's terminal (xterm.js, 80 x 25 cells): the cells that
// changed, painted as on a real terminal, and the picture as a Sixel image
// over the text area.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/display.h"
#include "terminal/tty_paint.h"
#include "terminal/window_picture.h"

namespace plinar {

class PageDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;
  // cell_size gives the pixels of one character cell, asked at each picture.
  PageDisplay(Writer write, std::function<void(int&, int&)> cell_size)
      : write_(std::move(write)), cell_size_(std::move(cell_size)) {}

  // The screen to paint when the program next waits (ShowDeferred); while
  // the picture is up, the text is written over it at once.
  void Show(const Screen& screen) override;
  // The screen of the last Show, painted now: before the program waits for
  // the user, and as the run ends. The one place the text screen is painted,
  // so that keys typed ahead or pasted are all taken before it is painted
  // again, and the bells of the keys between two paints ring once.
  void ShowDeferred();
  // Told of each picture shown, and with none once it is left.
  void KeepPicture(std::function<void(const Bitmap*)> kept) { kept_ = std::move(kept); }
  void Bell() override { bell_ = true; }
  void ShowPicture(const Bitmap& picture) override;
  void LeavePicture() override;

 private:
  void Paint(const Screen& screen);
  void Write(std::string out);

  Writer write_;
  std::function<void(int&, int&)> cell_size_;
  std::function<void(const Bitmap*)> kept_;
  // The screen of a Show whose paint was put off.
  const Screen* deferred_ = nullptr;
  TtyFrame shown_;
  bool drawn_ = false;
  bool bell_ = false;
  // The picture up, and the text last written over it (a failure's report).
  WindowPicture picture_;
};

}  // namespace plinar
