/*
 * Asks the kernel for the window's size first and turns to the environment only when that yields
 * nothing, so LINES and COLUMNS never override a size the kernel reports.
 */
#include "platform/window_size.h"

#include <sys/ioctl.h>

#include <cstdlib>
#include <string_view>

#include "console/screen.h"

namespace plinar {
namespace {

// The variable as a count of 1 to 65535, the range of the kernel's own
// figures; 0 for anything else.
int EnvironmentCount(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  long value = 0;
  for (const char digit : std::string_view(text)) {
    if (digit < '0' || digit > '9') return 0;
    value = value * 10 + (digit - '0');
    // Tested after each digit, so value peaks at 655359 and a long string of digits cannot
    // overflow it.
    if (value > 65535) return 0;
  }
  return static_cast<int>(value);
}

}  // namespace

std::optional<HostWindow> ReadHostWindow(int fd) {
  winsize size{};
  // Zero rows or columns count as failure even when the call succeeds; zero pixels do not.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return HostWindow{size.ws_row, size.ws_col, size.ws_xpixel, size.ws_ypixel};
}

std::optional<HostWindow> ReadWindowOrEnvironment(int fd) {
  if (const auto host = ReadHostWindow(fd)) return host;
  const int rows = EnvironmentCount("LINES"), columns = EnvironmentCount("COLUMNS");
  if (rows == 0 && columns == 0) return std::nullopt;
  // With LINES=50 and COLUMNS=8x, the x makes the second count 0, giving 50 rows by
  // Screen::kColumns.
  return HostWindow{rows > 0 ? rows : Screen::kRows, columns > 0 ? columns : Screen::kColumns, 0, 0};
}

}  // namespace plinar
