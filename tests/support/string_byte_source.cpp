/*
 * Hands out scripted bytes chunk by chunk, with chunk_ and next_ marking the next unread byte for
 * reading, bulk taking and discarding alike.
 */
#include "string_byte_source.h"

#include <utility>

namespace plinar::testing {

StringByteSource::StringByteSource(std::string bytes) : chunks_{std::move(bytes)} {}

StringByteSource::StringByteSource(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

int StringByteSource::Next(int timeout_ms) {
  while (chunk_ < chunks_.size() && next_ == chunks_[chunk_].size()) {
    if (chunk_ + 1 == chunks_.size()) return kEndOfInput;
    // The position stays put, so further timed waits time out too until an untimed one moves on.
    if (timeout_ms >= 0) return kTimeout;
    ++chunk_;
    next_ = 0;
  }
  if (chunk_ == chunks_.size()) return kEndOfInput;
  // The cast keeps byte 0xFF as 255 instead of a negative number.
  return static_cast<unsigned char>(chunks_[chunk_][next_++]);
}

std::string_view StringByteSource::TakeArrivedText(std::size_t most) {
  if (chunk_ == chunks_.size()) return {};
  const std::string& chunk = chunks_[chunk_];
  const std::size_t first = next_;
  while (next_ < chunk.size() && next_ - first < most && chunk[next_] >= 0x20 && chunk[next_] <= 0x7E) ++next_;
  return std::string_view(chunk).substr(first, next_ - first);
}

void StringByteSource::Discard() {
  // Stops at the chunk's end, so the pause after it is still met.
  if (chunk_ < chunks_.size()) next_ = chunks_[chunk_].size();
}

}  // namespace plinar::testing
