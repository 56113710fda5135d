// The bytes of a file descriptor: a terminal, a pipe or a file.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/break_watch.h"
#include "terminal/byte_source.h"

namespace plinar {

// What the rest of the program does around a wait for bytes.
struct ByteWaitHooks {
  // Before the wait blocks: the screen is painted and what the output held
  // back goes out. The one moment the screen is brought up to date, so that
  // keys already typed are all taken first.
  std::function<void()> before_block{};
  // Each time a signal broke a wait (the window may have been resized, the
  // program continued after a stop); then the wait goes on.
  std::function<void()> on_interrupt{};
  // True once the screen has gone away: the input then ends.
  std::function<bool()> screen_gone{};
};

class FdByteSource : public ByteSource, public BreakWatch {
 public:
  // suspend_key: a byte that stops the program instead of being read (the
  // suspend key of a raw terminal); -1 for none.
  FdByteSource(int fd, int suspend_key, ByteWaitHooks hooks);

  // Bytes read before this source began (the keys typed while the terminal
  // was asked at start-up) come first; beyond the buffer's size they are lost.
  void Preload(std::string_view bytes);
  int Next(int timeout_ms) override;
  // Reads away what is readable now, without waiting.
  void Discard() override;
  // Keys typed during a wait on something else go into the buffer, ahead
  // of those still to come.
  int KeysFd() const override;
  bool BreakTyped() override;
  // From the buffer, up to the suspend key; nothing once the screen has gone.
  std::string_view TakeArrivedText(std::size_t most) override;

 private:
  int Fill(int timeout_ms);
  bool Wait(int timeout_ms);
  bool ScreenGone() const { return hooks_.screen_gone && hooks_.screen_gone(); }

  int fd_;
  int suspend_key_;
  ByteWaitHooks hooks_;
  static constexpr std::size_t kSize = 4096;
  unsigned char buffer_[kSize]{};
  std::size_t next_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;  // a look during another wait found the input ended
};

}  // namespace plinar
