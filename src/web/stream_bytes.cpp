/*
 * Hands out redirected input byte by byte from a buffer refilled by blocking reads, ignoring the
 * timeout.
 */
#include "web/stream_bytes.h"

#include <unistd.h>

#include <cerrno>

namespace plinar {

int StreamBytes::Next(int) {
  while (next_ == size_) {
    if (ended_) return kEndOfInput;
    const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Final: later calls do not read again, even after an error.
      ended_ = true;
      return kEndOfInput;
    }
    next_ = 0;
    size_ = got;
  }
  return buffer_[next_++];
}

}  // namespace plinar
