/*
 * Settles how pictures are drawn and how large a character cell is. A way forced by the
 * environment skips the questions; otherwise, if both descriptors are terminals, the queries are
 * written and the answers go byte by byte through a scanner. Those replies, empty when nothing was
 * asked, are then combined with the window's size and the letters' encoding.
 */
#include "platform/terminal_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/window_size.h"
#include "platform/write_all.h"
#include "terminal/picture_frame.h"
#include "terminal/terminal_replies.h"

namespace plinar {
namespace {

constexpr std::chrono::milliseconds kReplyTime{300};

// One byte a read: a key typed right after the answers stays for the keyboard.
// Keys typed before them are kept in typed_ahead.
TerminalReplies AskTerminal(int in_fd, int out_fd, std::string& typed_ahead) {
  ReplyScanner scanner;
  if (WriteAll(out_fd, TerminalQueries(), WhenBusy::Wait) != 0) return {};
  // The deadline is fixed once, so keys and interrupted calls cannot stretch the wait: 120 ms in,
  // poll gets at most 180.
  const auto deadline = std::chrono::steady_clock::now() + kReplyTime;
  while (!scanner.Replies().attributes) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Must come before poll, which takes a negative timeout as a wait without end. Whatever was
    // scanned by then is still returned.
    if (left <= 0) break;
    pollfd wanted{in_fd, POLLIN, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    unsigned char byte = 0;
    const ssize_t got = read(in_fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (scanner.Feed(byte)) typed_ahead += static_cast<char>(byte);
  }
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
