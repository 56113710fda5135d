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

// The window's size as the kernel tells it, else its cells from LINES and
// COLUMNS (a variable that is not a count of 1 to 65535 is passed over; the
// other one then stands alone, with 25 rows or 80 columns beside it), with
// no pixels; nothing when neither tells.
std::optional<HostWindow> ReadWindowOrEnvironment(int fd);

}  // namespace plinar
