#include "terminal/stream_display.h"

#include "console/cp437.h"
#include "terminal/picture_text.h"

namespace plinar {

void StreamDisplay::OnChar(unsigned char byte) { AppendCp437AsUtf8(text_, byte); }

void StreamDisplay::Show(const Screen&) {
  if (text_.empty()) return;
  write_(text_);
  text_.clear();
}

void StreamDisplay::ShowPicture(const Bitmap& picture) {
  AppendPictureText(text_, picture);
  Show(Screen{});
}

}  // namespace plinar
