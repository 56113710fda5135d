#include "platform/terminal_state.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

namespace plinar {

struct TerminalStep {
  int fd = -1;
  // A step of settings: the settings found, and the raw ones.
  bool settings = false;
  termios found{};
  termios raw{};
  // A step of bytes.
  std::string do_bytes;
  std::atomic<const std::string*> undo_bytes{nullptr};
  TerminalStep* below = nullptr;
};

namespace {

// The newest step. Steps are only ever added: a handler that interrupts the
// program reads either the stack before a step was added or the stack after.
std::atomic<TerminalStep*> g_top{nullptr};
static_assert(std::atomic<TerminalStep*>::is_always_lock_free, "the stack is read in a signal handler");
static_assert(std::atomic<const std::string*>::is_always_lock_free, "the undo bytes are read in a signal handler");

int g_suspend_key = -1;
// The steps stand on the terminal (not undone by a stop).
volatile std::sig_atomic_t g_in_force = 1;
volatile std::sig_atomic_t g_restored = 0;

// A terminal whose output was stopped by flow control (Ctrl+S, which stays on
// when the keys come from a pipe) would hold a write for ever: its output is
// resumed first, and a terminal that takes nothing gets a few short chances.
constexpr int kChances = 5;
constexpr int kChanceMs = 100;

void WriteWithoutWaiting(int fd, std::string_view bytes) {
  if (bytes.empty()) return;
  tcflow(fd, TCOON);  // fails, harmlessly, on what is not a terminal
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int chances = kChances;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && chances-- > 0) {
      pollfd watched{fd, POLLOUT, 0};
      poll(&watched, 1, kChanceMs);
    } else {
      break;
    }
  }
  if (flags != -1) fcntl(fd, F_SETFL, flags);
}

void Push(TerminalStep* step) {
  step->below = g_top.load();
  g_top.store(step);
}

void Undo(const TerminalStep& step) {
  if (step.settings) {
    tcsetattr(step.fd, TCSANOW, &step.found);
  } else if (const std::string* bytes = step.undo_bytes.load()) {
    WriteWithoutWaiting(step.fd, *bytes);
  }
}

void Redo(const TerminalStep& step) {
  if (step.settings) {
    tcsetattr(step.fd, TCSANOW, &step.raw);
  } else {
    WriteWithoutWaiting(step.fd, step.do_bytes);
  }
}

// Oldest first.
void RedoFrom(const TerminalStep* step) {
  if (step == nullptr) return;
  RedoFrom(step->below);
  Redo(*step);
}

// A descriptor that is no terminal has no foreground to be in.
bool InForeground(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group == -1 || group == getpgrp();
}

}  // namespace

bool EnterRawMode(int fd) {
  auto* step = new TerminalStep;
  if (tcgetattr(fd, &step->found) != 0) {
    delete step;
    return false;
  }
  step->fd = fd;
  step->settings = true;
  termios& raw = step->raw;
  raw = step->found;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  const cc_t suspend = step->found.c_cc[VSUSP];
  g_suspend_key = suspend == _POSIX_VDISABLE ? -1 : suspend;
  Push(step);
  return tcsetattr(fd, TCSANOW, &raw) == 0;
}

int SuspendKey() { return g_suspend_key; }

TerminalStep* PushTerminalStep(int fd, std::string_view do_bytes, std::string_view undo_bytes) {
  auto* step = new TerminalStep;
  step->fd = fd;
  step->do_bytes = do_bytes;
  step->undo_bytes.store(new std::string(undo_bytes));
  Push(step);
  return step;
}

void SetUndoBytes(TerminalStep* step, std::string_view undo_bytes) {
  // The old bytes are freed only once the new ones are in place: a handler
  // runs to its end before the program goes on, so none is reading them.
  delete step->undo_bytes.exchange(new std::string(undo_bytes));
}

void UndoTerminalSteps() {
  if (g_in_force == 0) return;
  for (const TerminalStep* step = g_top.load(); step != nullptr; step = step->below) Undo(*step);
  g_in_force = 0;
}

bool RedoTerminalSteps() {
  if (g_restored != 0) return false;
  for (const TerminalStep* step = g_top.load(); step != nullptr; step = step->below)
    if (!InForeground(step->fd)) return false;
  RedoFrom(g_top.load());
  g_in_force = 1;
  return true;
}

void RestoreTerminal() {
  // Once begun, the way back is not broken off by another signal.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  if (g_restored != 0) return;
  g_restored = 1;
  UndoTerminalSteps();
}

}  // namespace plinar
