#include "terminal/stream_display.h"

#include <cstddef>

#include "console/cp437.h"
#include "terminal/picture_text.h"

namespace plinar {

void StreamDisplay::Show(const Screen&) {
  if (text_.empty()) return;
  if (IsAscii(text_)) {
    write_(text_);
  } else {
    utf8_.clear();
    AppendCp437AsUtf8(utf8_, text_);
    write_(utf8_);
  }
  text_.clear();
}

// The echo can only write at its end and erase back from it, as a terminal's
// own echo does: what the line and the echo no longer share is erased with
// backspace, blank, backspace, and the rest of the line written. So the echo
// always shows the line as it stands, and the finished line is already there.
void StreamDisplay::Echo(std::string_view line, bool finished) {
  std::size_t same = 0;
  while (same < echoed_.size() && same < line.size() && echoed_[same] == line[same]) ++same;
  for (std::size_t k = echoed_.size(); k > same; --k) text_ += "\b \b";
  OnText(line.substr(same));
  if (finished) {
    echoed_.clear();
  } else {
    echoed_.assign(line);
  }
}

// The picture's text is UTF-8 already: it follows the text that came before
// it, converted.
void StreamDisplay::ShowPicture(const Bitmap& picture) {
  utf8_.clear();
  AppendCp437AsUtf8(utf8_, text_);
  text_.clear();
  AppendPictureText(utf8_, picture);
  if (!utf8_.empty()) write_(utf8_);
}

}  // namespace plinar
