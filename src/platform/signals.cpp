#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/terminal_state.h"

namespace plinar {
namespace {

std::atomic<bool> g_resized{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set in a signal handler");

void EndRunOnSignal(int) {
  RestoreTerminal();
  _exit(0);
}

void NoteResize(int) { g_resized = true; }

// No SA_RESTART: a resize must break a wait for a key, so the window is
// redrawn at once.
void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  // SIGINT too: with the keys from a pipe, Ctrl+C at the terminal is a signal.
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) Handle(signal, EndRunOnSignal);
  Handle(SIGWINCH, NoteResize);
  Handle(SIGPIPE, SIG_IGN);
}

bool TakeWindowResized() { return g_resized.exchange(false); }

}  // namespace plinar
