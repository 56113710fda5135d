#include "platform/terminal_state.h"

#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>

#include "platform/write_all.h"

namespace plinar {
namespace {

termios g_saved;
volatile std::sig_atomic_t g_raw_fd = -1;  // -1: the settings were not changed
volatile std::sig_atomic_t g_restored = 0;

struct Farewell {
  int fd = -1;
  std::size_t size = 0;
  char bytes[32];
};

// A signal handler reads the current farewell while the next one is written
// into the other slot; only then does the current one change.
Farewell g_farewells[2];
volatile std::sig_atomic_t g_current = 0;

}  // namespace

bool EnterRawMode(int fd) {
  if (tcgetattr(fd, &g_saved) != 0) return false;
  termios raw = g_saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_raw_fd = fd;
  return tcsetattr(fd, TCSAFLUSH, &raw) == 0;
}

void SetFarewell(int fd, std::string_view bytes) {
  Farewell& next = g_farewells[1 - g_current];
  next.fd = fd;
  next.size = std::min(bytes.size(), sizeof next.bytes);
  std::copy_n(bytes.data(), next.size, next.bytes);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_current = 1 - g_current;
}

void RestoreTerminal() {
  // Once begun, the way back is not broken off by another signal.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  if (g_restored != 0) return;
  g_restored = 1;
  const Farewell& farewell = g_farewells[g_current];
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (farewell.fd >= 0) WriteAll(farewell.fd, std::string_view(farewell.bytes, farewell.size));
  if (g_raw_fd >= 0) tcsetattr(g_raw_fd, TCSAFLUSH, &g_saved);
}

}  // namespace plinar
