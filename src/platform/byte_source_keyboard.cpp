/*
 * Reads keys through a decoder that is replaced whole when typed-ahead input is dropped.
 */
#include "platform/byte_source_keyboard.h"

#include <chrono>
#include <thread>

namespace plinar {

ByteSourceKeyboard::ByteSourceKeyboard(ByteSource& source, TextEncoding encoding)
    : source_(source), encoding_(encoding), decoder_(std::in_place, source, encoding) {}

void ByteSourceKeyboard::DiscardTypeAhead() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // After the pause, so that bytes arriving during it go too.
  source_.Discard();
  decoder_.emplace(source_, encoding_);
}

}  // namespace plinar
