#include "platform/screen_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

#include "platform/write_all.h"

namespace plinar {
namespace {

// Past this much the held text goes out even though no wait has come: keys
// from a pipe may never let the program wait.
constexpr std::size_t kMostHeld = 16 * 1024;

}  // namespace

// Room for all that is held at once: the text is not copied as it grows.
ScreenOutput::ScreenOutput(int fd) : fd_(fd), held_(kMostHeld) {
  if (fcntl(fd, F_GETFD) == -1) {
    gone_ = true;
    // No file the run opens may take the screen's number.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

void ScreenOutput::Hold(std::string_view bytes) {
  if (gone_) return;
  held_.Append(bytes);
  if (held_.Size() >= kMostHeld) Flush();
}

void ScreenOutput::Write(std::string_view bytes) {
  Hold(bytes);
  Flush();
}

void ScreenOutput::Flush() {
  if (!gone_ && !held_.Empty() && WriteAll(fd_, held_.Text(), WhenBusy::Wait) != 0) gone_ = true;
  held_.Clear();
}

}  // namespace plinar
