// The size of a terminal's window as the kernel tells it.
#pragma once
#include <optional>

namespace plinar {

struct HostWindow {
  int rows = 0;
  int columns = 0;
  int pixel_width = 0;  // 0 when the terminal tells no pixels
  int pixel_height = 0;
};

// Nothing when fd is no terminal or its window has no size.
std::optional<HostWindow> ReadHostWindow(int fd);

}  // namespace plinar
