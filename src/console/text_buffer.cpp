#include "console/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plinar {

void TextBuffer::Grow(std::size_t more) {
  const std::size_t room = std::max(2 * room_, size_ + more);
  std::unique_ptr<char[]> bytes(new char[room]);
  std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  room_ = room;
}

}  // namespace plinar
