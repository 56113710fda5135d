/*
 * Hands out a descriptor's bytes one at a time from a buffer whose unread part runs from next_ to
 * size_. When that part is empty, Next has Fill wait and read again, with the hooks called around
 * the wait. TakeArrivedText and BreakTyped work on the same buffer without blocking, so bytes keep
 * their order whichever call took them in.
 */
#include "platform/fd_byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "console/keyboard.h"
#include "platform/signals.h"

namespace plinar {
FdByteSource::FdByteSource(int fd, int suspend_key, ByteWaitHooks hooks)
    : fd_(fd), suspend_key_(suspend_key), hooks_(std::move(hooks)) {}

void FdByteSource::Preload(std::string_view bytes) {
  // Overwrites the buffer and restarts it, so call this before any other reading.
  size_ = std::min(bytes.size(), kSize);
  std::copy_n(bytes.begin(), size_, buffer_);
  next_ = 0;
}

int FdByteSource::Next(int timeout_ms) {
  for (;;) {
    if (ScreenGone()) return kEndOfInput;
    if (next_ == size_) {
      if (const int failed = Fill(timeout_ms); failed != 0) return failed;
      continue;
    }
    const int byte = buffer_[next_++];
    // Buffer bytes are 0 to 255, so a suspend key of -1 matches none.
    if (byte != suspend_key_) return byte;
    StopForSuspendKey();
    if (hooks_.on_interrupt) hooks_.on_interrupt();
  }
}

// 0 once bytes are in the buffer; otherwise kTimeout or kEndOfInput.
int FdByteSource::Fill(int timeout_ms) {
  if (!Wait(timeout_ms)) return kTimeout;
  if (ScreenGone()) return kEndOfInput;
  const ssize_t got = read(fd_, buffer_, kSize);
  if (got > 0) {
    next_ = 0;
    size_ = static_cast<std::size_t>(got);
    return 0;
  }
  if (got == 0 || (errno != EINTR && errno != EAGAIN)) return kEndOfInput;
  // Nothing was read, but the input goes on: Next finds the buffer still empty and calls Fill
  // again with the full timeout.
  return 0;
}

// True once the descriptor is readable, has ended or failed (read tells
// which), or the screen has gone; false when the time ran out. A negative
// timeout blocks in poll.
bool FdByteSource::Wait(int timeout_ms) {
  pollfd watched{fd_, POLLIN, 0};
  // The poll of zero length skips the hook when bytes are already there.
  if (timeout_ms != 0 && hooks_.before_block && poll(&watched, 1, 0) == 0) {
    hooks_.before_block();
    if (ScreenGone()) return true;
  }
  for (;;) {
    const int ready = poll(&watched, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;
    if (hooks_.on_interrupt) hooks_.on_interrupt();
  }
}

std::string_view FdByteSource::TakeArrivedText(std::size_t most) {
  if (ScreenGone()) return {};
  const unsigned char* const first = buffer_ + next_;
  const unsigned char* const last = first + std::min(most, size_ - next_);
  const unsigned char* end = first;
  while (end < last && *end >= 0x20 && *end <= 0x7E) ++end;
  // A terminal may have a printable suspend key; it still stops the program.
  if (suspend_key_ >= 0x20 && suspend_key_ <= 0x7E) end = std::find(first, end, suspend_key_);
  next_ = static_cast<std::size_t>(end - buffer_);
  // The view points into buffer_, so it holds only until a later call refills or shifts the
  // buffer.
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(end - first)};
}

void FdByteSource::Discard() {
  pollfd watched{fd_, POLLIN, 0};
  while (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0 && read(fd_, buffer_, kSize) > 0) {
  }
  next_ = size_ = 0;
}

int FdByteSource::KeysFd() const { return ended_ || size_ - next_ == kSize ? -1 : fd_; }

bool FdByteSource::BreakTyped() {
  // Moves the unread bytes to the front to make room: with next_ 10 and size_ 4096, 4086 bytes
  // move and 10 places come free.
  if (next_ > 0) {
    std::copy(buffer_ + next_, buffer_ + size_, buffer_);
    size_ -= next_;
    next_ = 0;
  }
  pollfd watched{fd_, POLLIN, 0};
  // A full buffer must not reach the read: asking for zero bytes returns 0, which would pass for
  // the end of input.
  if (!ended_ && size_ < kSize && poll(&watched, 1, 0) > 0) {
    const ssize_t got = read(fd_, buffer_ + size_, kSize - size_);
    if (got > 0) size_ += static_cast<std::size_t>(got);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) ended_ = true;
  }
  // The break byte stays in the buffer, so Next still delivers it.
  return std::find(buffer_, buffer_ + size_, keys::kBreak) != buffer_ + size_;
}

}  // namespace plinar
