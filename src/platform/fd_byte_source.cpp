#include "platform/fd_byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace plinar {

FdByteSource::FdByteSource(int fd, std::function<void()> on_interrupt)
    : fd_(fd), on_interrupt_(std::move(on_interrupt)) {}

int FdByteSource::Next(int timeout_ms) {
  while (next_ == size_) {
    if (!Wait(timeout_ms)) return kTimeout;
    const ssize_t got = read(fd_, buffer_, sizeof buffer_);
    if (got > 0) {
      next_ = 0;
      size_ = static_cast<std::size_t>(got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      return kEndOfInput;
    }
  }
  return buffer_[next_++];
}

// True once the descriptor is readable, has ended or failed (read tells
// which); false when the time ran out. A negative timeout blocks in poll.
bool FdByteSource::Wait(int timeout_ms) {
  pollfd watched{fd_, POLLIN, 0};
  for (;;) {
    const int ready = poll(&watched, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;
    if (on_interrupt_) on_interrupt_();
  }
}

void FdByteSource::Discard() {
  pollfd watched{fd_, POLLIN, 0};
  while (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0 && read(fd_, buffer_, sizeof buffer_) > 0) {
  }
  next_ = size_ = 0;
}

}  // namespace plinar
