#include "terminal/stream_display.h"

#include "console/cp437.h"

namespace plinar {

void StreamDisplay::OnChar(unsigned char byte) { AppendUtf8(text_, Cp437ToUnicode(byte)); }

void StreamDisplay::Show(const Screen&) {
  if (text_.empty()) return;
  write_(text_);
  text_.clear();
}

}  // namespace plinar
