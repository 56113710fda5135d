#include "platform/signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/terminal_state.h"

namespace plinar {
namespace {

std::atomic<bool> g_redraw{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set in a signal handler");
std::atomic<pid_t> g_child_group{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the group is read in a signal handler");

void EndChildGroup() {
  if (const pid_t group = g_child_group.load(); group > 0) kill(-group, SIGKILL);
}

// Written only while the flag is down, so a handler never sees half a name.
char g_temporary[PATH_MAX];
std::atomic<bool> g_temporary_named{false};

// unlink is safe in a handler.
void RemoveTemporaryFile() {
  if (g_temporary_named) unlink(g_temporary);
}

// No SA_RESTART: a resize or a continue must break a wait for a key, so the
// window is drawn again at once. Each handler runs with every signal blocked.
using Handler = void (*)(int);
struct sigaction ActionOf(Handler handler) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  return action;
}

// The action it replaces comes back.
Handler Handle(int signal, const struct sigaction& action) {
  struct sigaction replaced;
  if (sigaction(signal, &action, &replaced) != 0) return SIG_DFL;
  return replaced.sa_handler;
}

Handler Handle(int signal, Handler handler) { return Handle(signal, ActionOf(handler)); }

// A signal ignored when the program started (nohup, a background job of a
// shell without job control) stays ignored: it is given its SIG_IGN back.
// The signals are blocked meanwhile (see InstallSignalHandlers), and setting
// SIG_IGN drops one that came in between, so it is never seen.
void HandleUnlessIgnored(int signal, const struct sigaction& action) {
  if (Handle(signal, action) == SIG_IGN) Handle(signal, SIG_IGN);
}

void EndRunOnSignal(int) {
  EndChildGroup();
  RemoveTemporaryFile();
  RestoreTerminal();
  _exit(0);
}

// The signal once more with its default action, unblocked for the moment;
// the mask is as before afterwards (if the process still runs).
void RaiseWithDefaultAction(int signal) {
  Handle(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigset_t blocked;
  sigprocmask(SIG_UNBLOCK, &only, &blocked);
  raise(signal);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
}

void RestoreAndRaiseAgain(int signal) {
  EndChildGroup();
  RemoveTemporaryFile();
  RestoreTerminal();
  RaiseWithDefaultAction(signal);
}

void StopOnSignal(int) {
  const int saved_errno = errno;
  UndoTerminalSteps();
  // The stop itself is the default action's: the shell sees the program
  // stopped by SIGTSTP. In a process group without a job-control shell the
  // system drops the stop, and the program simply goes on.
  RaiseWithDefaultAction(SIGTSTP);
  Handle(SIGTSTP, StopOnSignal);
  if (RedoTerminalSteps()) g_redraw = true;
  errno = saved_errno;
}

// Also after a stop the program did not see coming (SIGSTOP, or SIGTTIN
// when read in the background): the shell may have reset the terminal.
void ContinueOnSignal(int) {
  const int saved_errno = errno;
  if (RedoTerminalSteps()) g_redraw = true;
  errno = saved_errno;
}

void NoteResize(int) { g_redraw = true; }

// SIGINT too: with the keys from a pipe, Ctrl+C at the terminal is a signal.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGINT,    SIGXCPU,
                                  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};

// The mask the process started with, while HoldEndingSignals holds them.
sigset_t g_found_mask;
bool g_holding = false;

}  // namespace

void HoldEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  if (sigprocmask(SIG_BLOCK, &ending, &g_found_mask) == 0) g_holding = true;
}

void ReleaseEndingSignals() {
  if (!g_holding) return;
  g_holding = false;
  sigprocmask(SIG_SETMASK, &g_found_mask, nullptr);
}

void InstallSignalHandlers() {
  // Every signal held back until all are in place: one that the program
  // found ignored reaches no handler (HandleUnlessIgnored). Then the mask is
  // the one the process started with.
  sigset_t every;
  sigfillset(&every);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &every, &before);
  if (g_holding) before = g_found_mask;
  g_holding = false;
  const struct sigaction end_run = ActionOf(EndRunOnSignal);
  for (const int signal : kEndingSignals) HandleUnlessIgnored(signal, end_run);
  const struct sigaction restore_and_raise = ActionOf(RestoreAndRaiseAgain);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) Handle(signal, restore_and_raise);
  HandleUnlessIgnored(SIGTSTP, ActionOf(StopOnSignal));
  Handle(SIGCONT, ContinueOnSignal);
  Handle(SIGWINCH, NoteResize);
  const struct sigaction ignore = ActionOf(SIG_IGN);
  Handle(SIGPIPE, ignore);
  Handle(SIGXFSZ, ignore);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool TakeRedrawAsked() { return g_redraw.exchange(false); }

void StopForSuspendKey() { kill(0, SIGTSTP); }

void SetChildGroup(pid_t group) { g_child_group = group; }
void NoteTemporaryFile(const std::string& path) {
  g_temporary_named = false;
  // A name too long to keep is too long for the host to have created.
  if (path.size() >= sizeof g_temporary) return;
  path.copy(g_temporary, path.size());
  g_temporary[path.size()] = '\0';
  g_temporary_named = true;
}

void ForgetTemporaryFile() { g_temporary_named = false; }

}  // namespace plinar
