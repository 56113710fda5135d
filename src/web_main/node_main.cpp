// The program of the page under node, with its input and output redirected:
// the keys from standard input, the screen as the text stream of a
// redirected output on standard output, the files in the current directory.
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "app/run_program.h"
#include "terminal/stream_display.h"
#include "web/page_devices.h"
#include "web/page_keys.h"
#include "web/stream_bytes.h"

namespace {

void WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

int main() {
  using namespace plinar;
  StreamDisplay display(WriteOut);
  StreamBytes bytes(STDIN_FILENO);
  PageKeyboard keyboard(bytes, nullptr);
  PageDevices devices("", "IMPRESOR.TXT", nullptr);
  Run run(keyboard, display, devices, false);
  try {
    RunProgram(run);
  } catch (...) {
    // RunProgram reports every failure itself.
  }
  display.Show(run.console.screen);
  return 0;
}
