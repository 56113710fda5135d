// The screen as a plain UTF-8 text stream, for output that is not a terminal:
// the characters as they are written, a line feed for each new row, a form
// feed for each clearing. On a terminal that cannot move the cursor it also
// echoes the typing as it comes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/display.h"
#include "console/text_buffer.h"
#include "terminal/tty_paint.h"

namespace plinar {

class StreamDisplay : public Display, public ScreenEvents {
 public:
  using Writer = std::function<void(std::string_view)>;
  // The text gathers until Show hands it to write. A display that echoes
  // the typing shows each key of a typed line as it comes.
  explicit StreamDisplay(Writer write, bool echoes_typing = false)
      : write_(std::move(write)), text_(kScreenText), echoes_typing_(echoes_typing) {}

  // The screen's bytes gather as they are, code page 437, and become UTF-8
  // only when they are handed over: once for the whole text, and nearly
  // always as it stands, since it is nearly always ASCII.
  void OnChar(unsigned char byte) override { text_.Append(static_cast<char>(byte)); }
  void OnText(std::string_view bytes) override { text_.Append(bytes); }
  void OnNewRow() override { text_.Append('\n'); }
  void OnClear() override { text_.Append('\f'); }
  void Show(const Screen&) override;
  // A text stream has no bell, and nothing to take away: the picture stays
  // in it where it was written.
  void Bell() override {}
  // The picture in braille: losslessly, one dot a pixel, or, for a window
  // (FitPicturesTo), in as many dots as its columns and all its rows but the
  // cursor's hold, so that no line wraps and the whole picture stands on it.
  void ShowPicture(const Bitmap& picture) override;
  void LeavePicture() override {}
  // The window that the stream is shown on, as it is at each picture.
  void FitPicturesTo(std::function<WindowSize()> window) { window_ = std::move(window); }
  // The stream follows the screen's changes itself.
  ScreenEvents* ChangeLog() override { return this; }
  // An echoing stream shows each key of the line as it comes, and then has
  // the finished line already.
  void OnTyping(int from_column, std::string_view line, bool finished) override {
    if (!echoes_typing_) return ScreenEvents::OnTyping(from_column, line, finished);
    Echo(line, finished);
  }

 private:
  // What a screen between two waits holds, without growing step by step.
  static constexpr std::size_t kScreenText = 2048;
  void Echo(std::string_view line, bool finished);

  Writer write_;
  // Appending is nearly all this display does.
  TextBuffer text_;  // code page 437
  bool echoes_typing_;
  std::string echoed_;  // the part of the line being typed that the echo shows
  std::function<WindowSize()> window_;
};

}  // namespace plinar
