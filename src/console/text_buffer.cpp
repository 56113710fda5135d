#include "console/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plinar {

void TextBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return;  // its data may be null, which memcpy may not take
  if (bytes.size() > room_ - size_) Grow(bytes.size());
  std::memcpy(bytes_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void TextBuffer::Grow(std::size_t more) {
  // The sum matters for a long piece: room 16, size 10 and 40 more give 50, not 32.
  const std::size_t room = std::max(2 * room_, size_ + more);
  std::unique_ptr<char[]> bytes(new char[room]);
  std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  room_ = room;
}

}  // namespace plinar
