#include "terminal/stream_display.h"

#include "console/cp437.h"
#include "terminal/picture_text.h"

namespace plinar {

void StreamDisplay::OnChar(unsigned char byte) { AppendCp437AsUtf8(text_, byte); }

// A run at once: what the program writes is nearly all printable ASCII,
// which goes as it stands.
void StreamDisplay::OnText(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t plain = 0;
    while (plain < bytes.size() && bytes[plain] >= 0x20 && bytes[plain] < 0x7F) ++plain;
    text_ += bytes.substr(0, plain);
    if (plain == bytes.size()) return;
    OnChar(static_cast<unsigned char>(bytes[plain]));
    bytes.remove_prefix(plain + 1);
  }
}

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
