// The typed bytes of the page: the bytes xterm.js sends for the keys, all
// those that have arrived taken from the page at once, so that keys typed
// ahead or pasted are decoded (by the same keyboard as a terminal's) without
// a wait between them.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "terminal/byte_source.h"

namespace plinar {

// The suspend key (Ctrl+Z) stops nothing in a page, which has no job
// control: it is refused with the bell, as the PC refused it.
class PageBytes : public ByteSource {
 public:
  static constexpr int kSuspendKey = 0x1A;
  // refused rings the bell for a refused key; before_block is told before
  // the program waits for the user: the screen is painted then, once every
  // key that has arrived is taken.
  PageBytes(std::function<void()> refused, std::function<void()> before_block)
      : refused_(std::move(refused)), before_block_(std::move(before_block)) {}

  // When nothing is in hand the page runs for a moment first, so that a key
  // typed during a long operation (Ctrl+C in a long load) gets in, and the
  // next slice of a paste is taken before anything is painted.
  int Next(int timeout_ms) override;
  void Discard() override;
  std::string_view TakeArrivedText(std::size_t most) override;

 private:
  // Takes what the page holds, without waiting: true when bytes are in hand.
  bool TakeTyped();

  std::function<void()> refused_;
  std::function<void()> before_block_;
  unsigned char buffer_[4096];
  std::size_t next_ = 0;
  std::size_t size_ = 0;
};

}  // namespace plinar
