/*
 * Each byte reaches the sink before the column is counted, so a wrapped line still gets its last
 * character.
 */
#include "console/channel.h"

namespace plinar {

void LineChannel::Put(unsigned char byte) {
  sink_.Write(byte);
  if (byte == '\r') {
    column_ = 0;
  } else if (byte == '\b') {
    if (column_ > 0) --column_;
  } else if (byte >= 32) {
    ++column_;
    if (Width() > 0 && column_ == Width()) EndLine();
  }
}

void LineChannel::EndLine() {
  sink_.Write('\r');
  sink_.Write('\n');
  column_ = 0;
}

}  // namespace plinar
