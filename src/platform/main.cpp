// The program on a POSIX terminal, or on pipes and files: the keys come from
// standard input, the screen goes to standard output.
#include <unistd.h>

#include <optional>
#include <string_view>

#include "app/run_program.h"
#include "platform/byte_source_keyboard.h"
#include "platform/fd_byte_source.h"
#include "platform/locale_encoding.h"
#include "platform/posix_devices.h"
#include "platform/signals.h"
#include "platform/terminal_probe.h"
#include "terminal/stream_display.h"
#include "platform/terminal_state.h"
#include "platform/tty_display.h"
#include "platform/write_all.h"

int main() {
  using namespace plinar;
  const bool keys_from_tty = isatty(STDIN_FILENO) == 1;
  const bool screen_is_tty = isatty(STDOUT_FILENO) == 1;
  InstallSignalHandlers();
  if (keys_from_tty) EnterRawMode(STDIN_FILENO);
  const TextEncoding terminal = LocaleEncoding();

  std::optional<TtyDisplay> tty;
  std::optional<StreamDisplay> stream;
  Display& display = screen_is_tty ? static_cast<Display&>(tty.emplace(STDOUT_FILENO, terminal))
                                   : stream.emplace([](std::string_view text) { WriteAll(STDOUT_FILENO, text); });

  if (tty) tty->picture().Use(ProbeTerminal(STDIN_FILENO, STDOUT_FILENO, terminal));
  FdByteSource bytes(STDIN_FILENO, [&tty] {
    if (tty) tty->FollowResize();
  });
  // Redirected input is UTF-8 text, as the redirected output is.
  ByteSourceKeyboard keyboard(bytes, keys_from_tty ? terminal : TextEncoding::Utf8);

  PosixDevices devices;
  Run run(keyboard, display, devices, keys_from_tty && screen_is_tty);
  try {
    RunProgram(run);
  } catch (...) {
    // RunProgram reports every failure itself; whatever still escapes must
    // not leave the terminal raw.
  }
  display.Show(run.console.screen);
  RestoreTerminal();
  return 0;
}
