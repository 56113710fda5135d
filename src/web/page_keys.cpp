/*
 * Feeds the key decoder with the page's typed bytes, and replaces the decoder to forget what it
 * had read ahead.
 */
#include "web/page_keys.h"

#include "web/page_bridge.h"

namespace plinar {

int PageBytes::Next(int timeout_ms) {
  for (;;) {
    const int byte = PageNextByte(timeout_ms);
    if (byte < 0) return kTimeout;
    if (byte != kSuspendKey) return byte;
    // The wait then starts anew with the full timeout.
    if (refused_) refused_();
  }
}

void PageBytes::Discard() { PageDropTyped(); }

void PageKeyboard::DiscardTypeAhead() {
  if (pause_) pause_(100);
  source_.Discard();
  decoder_.emplace(source_, TextEncoding::Utf8);
}

}  // namespace plinar
