#include "platform/terminal_probe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "platform/window_size.h"
#include "platform/write_all.h"
#include "terminal/picture_frame.h"
#include "terminal/terminal_replies.h"

namespace plinar {
namespace {

// The time the terminal has to begin its answers.
constexpr std::chrono::milliseconds kReplyTime{300};
// A terminal that has begun to answer is read until its last answer, the
// device attributes, so that no piece of a reply split or long enough to
// outlast kReplyTime is left for a prompt; a terminal that never finishes is
// read no longer and no further than this.
constexpr std::chrono::seconds kAnswerTime{3};
constexpr std::size_t kAnswerBytes = std::size_t{1} << 20;

// A buffer a read, so that a long answer costs a read a buffer, not a read
// a byte. Keys typed before the answers, and those read with the last of
// them, are kept in typed_ahead for the keyboard.
TerminalReplies AskTerminal(int in_fd, int out_fd, std::string& typed_ahead) {
  ReplyScanner scanner;
  if (WriteAll(out_fd, TerminalQueries(), WhenBusy::Wait) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  bool answering = false;
  std::size_t bytes_read = 0;
  while (!scanner.Replies().attributes && bytes_read < kAnswerBytes) {
    const auto deadline = start + (answering ? std::chrono::milliseconds(kAnswerTime) : kReplyTime);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd wanted{in_fd, POLLIN, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    unsigned char bytes[4096];
    const ssize_t got = read(in_fd, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes_read += static_cast<std::size_t>(got);
    for (const unsigned char byte : std::span(bytes, static_cast<std::size_t>(got))) {
      if (scanner.Replies().attributes || scanner.Feed(byte)) {
        typed_ahead += static_cast<char>(byte);
      } else {
        answering = true;
      }
    }
  }
  // Answers cut off by a bound: what is left of them in the queue is dropped.
  if (answering && !scanner.Replies().attributes) tcflush(in_fd, TCIFLUSH);
  return scanner.Replies();
}

}  // namespace

TerminalGraphics ProbeTerminal(int in_fd, int out_fd, TextEncoding letters, std::string& typed_ahead) {
  const char* name = std::getenv("PLINAR_GRAPHICS");
  const std::optional<PictureWay> forced = name != nullptr ? PictureWayNamed(name) : std::nullopt;
  TerminalReplies replies;
  if (!forced && isatty(in_fd) == 1 && isatty(out_fd) == 1) replies = AskTerminal(in_fd, out_fd, typed_ahead);
  const std::optional<HostWindow> window = ReadHostWindow(out_fd);
  const ToldCell cell = CellFromReplies(replies, window ? window->rows : 0, window ? window->columns : 0);
  const TerminalGraphics graphics{ChoosePictureWay(replies, forced, letters == TextEncoding::Utf8), cell.width,
                                  cell.height};
  return graphics;
}

}  // namespace plinar
