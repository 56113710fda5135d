#include "terminal/stream_display.h"

#include <cstddef>

#include "console/cp437.h"
#include "terminal/picture_text.h"

namespace plinar {

void StreamDisplay::OnChar(unsigned char byte) { AppendCp437AsUtf8(text_, byte); }

void StreamDisplay::OnText(std::string_view bytes) { AppendCp437AsUtf8(text_, bytes); }

void StreamDisplay::Show(const Screen&) {
  if (text_.empty()) return;
  write_(text_);
  text_.clear();
}

// The echo can only write at its end and erase back from it, as a terminal's
// own echo does: what the line and the echo no longer share is erased with
// backspace, blank, backspace, and the rest of the line written. So the echo
// always shows the line as it stands, and the finished line is already there.
bool StreamDisplay::EchoTyping(std::string_view line, bool finished) {
  if (!echoes_typing_) return false;
  std::size_t same = 0;
  while (same < echoed_.size() && same < line.size() && echoed_[same] == line[same]) ++same;
  for (std::size_t k = echoed_.size(); k > same; --k) text_ += "\b \b";
  OnText(line.substr(same));
  if (finished) {
    echoed_.clear();
  } else {
    echoed_.assign(line);
  }
  return true;
}

void StreamDisplay::ShowPicture(const Bitmap& picture) {
  AppendPictureText(text_, picture);
  Show(Screen{});
}

}  // namespace plinar
