/*
 * Reads a window's size with one ioctl; zero rows or columns count as failure, zero pixels do not.
 */
#include "platform/window_size.h"

#include <sys/ioctl.h>

namespace plinar {

std::optional<HostWindow> ReadHostWindow(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return HostWindow{size.ws_row, size.ws_col, size.ws_xpixel, size.ws_ypixel};
}

}  // namespace plinar
