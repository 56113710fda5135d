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

namespace plinar {

class PageDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;
  // cell_size gives the pixels of one character cell, asked at each picture.
  PageDisplay(Writer write, std::function<void(int&, int&)> cell_size)
      : write_(std::move(write)), cell_size_(std::move(cell_size)) {}

  // The painting compares whole screens at each wait; the events between
  // tell it nothing more.
  void OnChar(unsigned char) override {}
  void OnNewRow() override {}
  void OnClear() override {}
  // While keys are waiting the paint is put off (the bells between two
  // paints ring once): a paste is painted when its keys run out.
  void Show(const Screen& screen) override;
  // What tells that keys are waiting; none: every Show paints.
  void PaintWhenIdle(std::function<bool()> keys_waiting) { keys_waiting_ = std::move(keys_waiting); }
  // The paint put off by the last Show, now: before the program waits for a
  // key, and as the run ends.
  void ShowDeferred();
  // Told of each picture shown, and with none once it is left.
  void KeepPicture(std::function<void(const Bitmap*)> kept) { kept_ = std::move(kept); }
  void Bell() override { bell_ = true; }
  void ShowPicture(const Bitmap& picture) override;
  void LeavePicture() override;
  // The page's terminal shows the edited row itself.
  bool EchoTyping(std::string_view, bool) override { return false; }

 private:
  void Paint(const Screen& screen);
  void Write(std::string out);

  Writer write_;
  std::function<void(int&, int&)> cell_size_;
  std::function<bool()> keys_waiting_;
  std::function<void(const Bitmap*)> kept_;
  // The screen of a Show whose paint was put off.
  const Screen* deferred_ = nullptr;
  TtyFrame shown_;
  bool drawn_ = false;
  bool bell_ = false;
  bool picture_shown_ = false;
  Bitmap last_picture_;
  // The text last written over the picture (a failure's report).
  ScreenCells text_over_picture_{};
};

}  // namespace plinar
