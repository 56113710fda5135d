/*
 * Repeats write() on the unwritten remainder until nothing is left, so empty input returns 0
 * without a system call.
 */
#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace plinar {

int WriteAll(int fd, std::string_view bytes, WhenBusy busy) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      return EIO;
    } else if ((errno == EAGAIN || errno == EWOULDBLOCK) && busy == WhenBusy::Wait) {
      pollfd watched{fd, POLLOUT, 0};
      // Waits without a time limit; poll's result is not needed, because the next write reports
      // any error.
      poll(&watched, 1, -1);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace plinar
