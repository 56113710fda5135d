#include "terminal/stream_display.h"

#include <cstddef>
#include <memory>
#include <string>

#include "codepage/cp437.h"
#include "terminal/picture_frame.h"
#include "terminal/picture_text.h"

namespace plinar {

// The UTF-8 is made only for the while it is handed over: a buffer kept for
// it would hold its pages for the rest of the run.
void StreamDisplay::Show(const Screen&) {
  if (text_.Empty()) return;
  if (IsAscii(text_.Text())) {
    write_(text_.Text());  // nearly always: as it stands
  } else {
    const std::unique_ptr<char[]> utf8(new char[Utf8Room(text_.Size())]);
    write_(std::string_view(utf8.get(), Cp437ToUtf8(text_.Text(), utf8.get())));
  }
  text_.Clear();
}

// The echo can only write at its end and erase back from it, as a terminal's
// own echo does: what the line and the echo no longer share is erased with
// backspace, blank, backspace, and the rest of the line written. So the echo
// always shows the line as it stands, and the finished line is already there.
void StreamDisplay::Echo(std::string_view line, bool finished) {
  std::size_t same = 0;
  while (same < echoed_.size() && same < line.size() && echoed_[same] == line[same]) ++same;
  for (std::size_t k = echoed_.size(); k > same; --k) text_.Append("\b \b");
  OnText(line.substr(same));
  if (finished) {
    echoed_.clear();
  } else {
    echoed_.assign(line);
  }
}

// The picture's text is UTF-8 already: it follows the text that came before
// it, made UTF-8.
void StreamDisplay::ShowPicture(const Bitmap& picture) {
  std::string utf8 = Cp437ToUtf8(text_.Text());
  text_.Clear();
  if (window_) {
    const WindowSize window = window_();
    AppendPictureText(utf8, picture, SizeCellPicture({window.columns, window.rows - 1}, PictureWay::Braille));
  } else {
    AppendPictureText(utf8, picture);
  }
  if (!utf8.empty()) write_(utf8);
}

}  // namespace plinar
