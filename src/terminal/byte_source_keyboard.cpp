/*
 * Feeds the program its keys through a decoder that is rebuilt on each discard.
 */
#include "terminal/byte_source_keyboard.h"

#include <utility>

namespace plinar {

ByteSourceKeyboard::ByteSourceKeyboard(ByteSource& source, TextEncoding encoding, std::function<void(int)> pause)
    : source_(source), encoding_(encoding), pause_(std::move(pause)), decoder_(std::in_place, source, encoding) {}

void ByteSourceKeyboard::DiscardTypeAhead() {
  if (pause_) pause_(100);
  source_.Discard();
  // A new decoder also forgets that the input had ended.
  decoder_.emplace(source_, encoding_);
}

}  // namespace plinar
