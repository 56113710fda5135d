/*
 * Hands out the page's typed bytes from a buffer that TakeTyped refills only once it is used up.
 * Next takes single bytes and TakeArrivedText runs of printable ones, both moving next_ along.
 */
#include "web/page_keys.h"

#include <algorithm>

#include "web/page_bridge.h"

namespace plinar {

bool PageBytes::TakeTyped() {
  if (next_ < size_) return true;
  next_ = 0;
  size_ = PageTakeTyped(buffer_, sizeof buffer_);
  return size_ > 0;
}

int PageBytes::Next(int timeout_ms) {
  for (;;) {
    // The wait of 0 lets the page run, so bytes arriving then are taken before before_block_ is
    // called.
    if (!TakeTyped() && !(PageWaitTyped(0) && TakeTyped())) {
      if (timeout_ms == 0) return kTimeout;
      if (before_block_) before_block_();
      if (!PageWaitTyped(timeout_ms) || !TakeTyped()) return kTimeout;
    }
    const int byte = buffer_[next_++];
    if (byte != kSuspendKey) return byte;
    if (refused_) refused_();
  }
}

void PageBytes::Discard() {
  next_ = size_ = 0;
  PageDropTyped();
}

// The view points into buffer_, so it holds only until the next refill.
std::string_view PageBytes::TakeArrivedText(std::size_t most) {
  TakeTyped();
  const unsigned char* const first = buffer_ + next_;
  const unsigned char* const end =
      std::find_if(first, first + std::min(most, size_ - next_), [](unsigned char byte) { return byte < 0x20 || byte > 0x7E; });
  next_ += static_cast<std::size_t>(end - first);
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(end - first)};
}

}  // namespace plinar
