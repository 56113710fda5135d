// The program on a POSIX terminal, or on pipes and files: the keys come from
// standard input, the screen goes to standard output.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "app/run_program.h"
#include "main/options.h"
#include "platform/fd_byte_source.h"
#include "platform/graph_files.h"
#include "platform/locale_encoding.h"
#include "platform/posix_devices.h"
#include "platform/screen_output.h"
#include "platform/signals.h"
#include "platform/terminal_probe.h"
#include "terminal/byte_source_keyboard.h"
#include "terminal/stream_display.h"
#include "platform/terminal_state.h"
#include "platform/tty_display.h"
#include "platform/window_size.h"
#include "platform/write_all.h"
#include "terminal/keeping_display.h"

namespace {

// The signals that end the run are held before any other of the program's
// own code runs, static initialisers included: the C library's start calls
// the functions of this array first. A signal sent at once after the start
// then waits for its handler, which ends the run with status 0, instead of
// ending the process by its default action.
[[gnu::used, gnu::section(".preinit_array")]] void (*hold_ending_signals)() = plinar::HoldEndingSignals;

// A terminal that declares it cannot move the cursor (an editor's shell
// buffer) gets the transcript that redirected output gets, with the typing
// echoed as it comes, since the keyboard is raw and the terminal echoes
// nothing.
bool CursorMoves() {
  const char* term = std::getenv("TERM");
  return term == nullptr || std::string_view(term) != "dumb";
}

// The run, from the terminal's settings to their restoring; every object of
// it is gone when it returns (the printer's last bytes written, the files
// closed). What it has to say after the terminal is given back (the
// pictures that could not be kept) is returned.
std::string PlayRun() {
  using namespace plinar;
  const bool keys_from_tty = isatty(STDIN_FILENO) == 1;
  const bool screen_is_tty = isatty(STDOUT_FILENO) == 1;
  InstallSignalHandlers();
  if (keys_from_tty) EnterRawMode(STDIN_FILENO);
  const TextEncoding terminal = LocaleEncoding();

  ScreenOutput output(STDOUT_FILENO);
  // The terminal's display is large (the frames it compares): on the heap,
  // and only for a terminal, a redirected run does not clear its pages.
  std::unique_ptr<TtyDisplay> tty;
  std::optional<StreamDisplay> stream;
  Display& screen = screen_is_tty && CursorMoves()
                        ? static_cast<Display&>(*(tty = std::make_unique<TtyDisplay>(output, terminal)))
                        : stream.emplace([&output](std::string_view text) { output.Hold(text); },
                                         /*echoes_typing=*/screen_is_tty);
  // A terminal that cannot move the cursor gets the picture as wide as its
  // window; a redirected output gets it whole.
  if (stream && screen_is_tty)
    stream->FitPicturesTo([] {
      const auto window = ReadWindowOrEnvironment(STDOUT_FILENO);
      return window ? WindowSize{window->rows, window->columns} : WindowSize{};
    });
  // Each picture shown also kept as a file, when a folder is named for them.
  std::optional<GraphFiles> graph_files;
  std::optional<KeepingDisplay> keeping;
  if (const auto folder = GraphFolderFromEnvironment())
    keeping.emplace(screen, [&files = graph_files.emplace(*folder)](const Bitmap& picture) { files.Keep(picture); });
  Display& display = keeping ? static_cast<Display&>(*keeping) : screen;

  std::string typed_ahead;
  if (tty) tty->picture().Use(ProbeTerminal(STDIN_FILENO, STDOUT_FILENO, terminal, typed_ahead));
  ByteWaitHooks hooks;
  // The screen is painted here alone, when the program is about to wait for
  // a key. A resize or a continue that came after the last screen was shown
  // (while the type-ahead was thrown away, say) breaks no wait: it is seen
  // before the wait blocks, not at the next signal.
  hooks.before_block = [&output, &tty] {
    if (tty) {
      tty->ShowDeferred();
      tty->RedrawIfAsked();
    }
    output.Flush();
  };
  hooks.on_interrupt = [&tty] {
    if (tty) tty->RedrawIfAsked();
  };
  hooks.screen_gone = [&output] { return output.Gone(); };
  FdByteSource bytes(STDIN_FILENO, SuspendKey(), std::move(hooks));
  bytes.Preload(typed_ahead);
  // Redirected input is UTF-8 text, as the redirected output is.
  ByteSourceKeyboard keyboard(bytes, keys_from_tty ? terminal : TextEncoding::Utf8,
                              [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });

  // Ctrl+C breaks a wait on the printer as it breaks a wait for a key.
  PosixDevices devices(PrinterRouteFromEnvironment(), PrinterWaits{kPrinterPatience, &bytes});
  Run run(keyboard, display, devices, keys_from_tty && screen_is_tty);
  try {
    RunProgram(run);
  } catch (...) {
    // RunProgram reports every failure itself; whatever still escapes must
    // not leave the terminal raw.
  }
  display.Show(run.console.screen);
  if (tty) tty->ShowDeferred();
  output.Flush();
  RestoreTerminal();
  return graph_files ? graph_files->Failures() : std::string();
}

// What the exit handlers would still do after the run is to free the
// menus' tables, which go back to the system with the process, and to
// flush stdio's buffers, which the program never fills (its one message
// through stdio goes to the unbuffered standard error): the process ends
// without them, and without touching their pages. A sanitizer's leak check
// is one of those handlers: its builds end the ordinary way.
#if defined(__SANITIZE_ADDRESS__)
#define PLINAR_EXIT_HANDLERS_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PLINAR_EXIT_HANDLERS_CHECK 1
#endif
#endif
[[noreturn]] void EndProcess() {
#ifdef PLINAR_EXIT_HANDLERS_CHECK
  std::exit(0);
#else
  _exit(0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plinar;
  // --help and --version answer before the terminal is touched.
  if (const auto answer = OptionAnswer(std::span<const char* const>(argv + 1, argv + argc))) {
    ReleaseEndingSignals();
    if (WriteAll(STDOUT_FILENO, *answer, WhenBusy::Wait) == 0) return 0;
    WriteAll(STDERR_FILENO, "plinar: cannot write to standard output\n", WhenBusy::Wait);
    return 1;
  }
  const std::string afterwards = PlayRun();
  // Nothing to be done when standard error is gone.
  if (!afterwards.empty()) WriteAll(STDERR_FILENO, afterwards, WhenBusy::Wait);
  EndProcess();
}
