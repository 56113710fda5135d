#include "platform/posix_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/printer_errors.h"
#include "platform/signals.h"

namespace plinar {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How a wait on the printer ended.
enum class Wake { Ready, TimedOut, Broken };

// Waits until fd has one of the events (fd -1: none to wait for), at most
// `slice`, watching the keys for Ctrl+C meanwhile. Ready also when the slice
// is over, so that the caller looks again.
Wake WaitFor(int fd, short events, Clock::time_point deadline, BreakWatch* keys, milliseconds slice) {
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return Wake::TimedOut;
    const milliseconds left = std::min(std::chrono::ceil<milliseconds>(deadline - now), slice);
    pollfd watched[2] = {{fd, events, 0}, {keys != nullptr ? keys->KeysFd() : -1, POLLIN, 0}};
    const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
    // A signal (a resize, a continue) only breaks the poll.
    if (ready < 0 && errno == EINTR) continue;
    if (watched[1].revents != 0 && keys->BreakTyped()) return Wake::Broken;
    if (ready < 0 || watched[0].revents != 0) return Wake::Ready;
    if (ready == 0) {
      if (Clock::now() >= deadline) return Wake::TimedOut;
      return Wake::Ready;
    }
  }
}

// A device that says it is ready and then takes nothing is asked again only
// after this; a job's end is looked for this often.
constexpr milliseconds kPause{10};
constexpr milliseconds kWholeWait = milliseconds::max();

struct Written {
  Wake wake = Wake::Ready;
  int error = 0;  // the host's error when the device refused
};

// Writes all the bytes to a descriptor that does not block, waiting while it
// takes none for at most the patience each time.
Written WriteWithin(int fd, std::string_view bytes, const PrinterWaits& waits) {
  Clock::time_point deadline = Clock::now() + waits.patience;
  bool refused = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = Clock::now() + waits.patience;
      refused = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Wake wake = refused ? WaitFor(-1, 0, deadline, waits.keys, kPause) : Wake::Ready;
      if (wake == Wake::Ready) wake = WaitFor(fd, POLLOUT, deadline, waits.keys, kWholeWait);
      if (wake != Wake::Ready) return {wake, 0};
      refused = true;
      continue;
    }
    // A device that takes nothing and says nothing.
    return {Wake::Ready, n < 0 ? errno : EIO};
  }
  return {};
}

// What a write came to.
Printed WrittenOutcome(const Written& written) {
  if (written.wake == Wake::Broken) return Printed::Broken();
  if (written.wake == Wake::TimedOut) return ErrorCode::DeviceTimeout;
  if (written.error != 0) return PrinterError(written.error);
  return {};
}

// A file or device standing for the port: written as it comes, in pieces,
// and flushed at the end of each listing.
class DevicePort : public PrinterPort {
 public:
  DevicePort(int fd, const PrinterWaits& waits) : fd_(fd), waits_(waits) {}
  ~DevicePort() override {
    // What an ended run still held, within the same patience; the keyboard
    // is the run's no more.
    WriteWithin(fd_, pending_, PrinterWaits{waits_.patience, nullptr});
    ::close(fd_);
  }
  Printed Write(std::string_view bytes) override {
    pending_ += bytes;
    return pending_.size() >= kPiece ? Flush() : Printed{};
  }
  Printed EndListing() override { return Flush(); }

 private:
  static constexpr std::size_t kPiece = 4096;
  Printed Flush() {
    const Written written = WriteWithin(fd_, pending_, waits_);
    pending_.clear();
    return WrittenOutcome(written);
  }
  int fd_;
  PrinterWaits waits_;
  std::string pending_;
};

// What the spooler says, read as it comes without waiting: false once it
// has closed its end. A talkative spooler cannot fill the memory: only the
// start is kept.
bool TakeMessages(int fd, std::string& said) {
  constexpr std::size_t kKept = 4096;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (said.size() < kKept) said.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// The job's whole process group, ended and the spooler reaped.
void EndJob(pid_t child) {
  ::kill(-child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  SetChildGroup(0);
}

// Hands one listing to the spooler as a job for the default printer. The
// command is run directly, never through a shell, with a fixed argument list;
// its standard input is the job, its messages are kept from the screen and
// only tell why it failed. It runs in a process group of its own, so that
// the whole of it can be ended, whatever it started; the job is done when
// the spooler itself ends, even if something it started still holds its
// output open.
Printed RunPrintJob(const std::string& command, std::string_view job, const PrinterWaits& waits) {
  std::FILE* input = std::tmpfile();
  if (input == nullptr) return ErrorCode::DeviceIoError;
  const int input_fd = fileno(input);
  int messages[2];
  if (WriteWithin(input_fd, job, waits).error != 0 || ::lseek(input_fd, 0, SEEK_SET) != 0 ||
      ::pipe2(messages, O_CLOEXEC) != 0) {
    std::fclose(input);
    return ErrorCode::DeviceIoError;
  }
  ::fcntl(messages[0], F_SETFL, ::fcntl(messages[0], F_GETFL) | O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, messages[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, messages[1], STDERR_FILENO);
  // The job starts with the signals as a new process has them, whatever this
  // run does with its own.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  // Silent, and the job named after the program. posix_spawn never writes
  // its arguments; they are not const only for historical reasons.
  char* const arguments[] = {const_cast<char*>(command.c_str()), const_cast<char*>("-s"), const_cast<char*>("-t"),
                             const_cast<char*>("PLINAR"), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, command.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(messages[1]);
  std::fclose(input);
  if (spawned != 0) {
    ::close(messages[0]);
    return spawned == ENOENT || spawned == EACCES ? ErrorCode::DeviceUnavailable : ErrorCode::DeviceIoError;
  }
  // A signal that ends the run ends the job with it.
  SetChildGroup(child);

  const Clock::time_point deadline = Clock::now() + waits.patience;
  std::string said;
  bool talking = true;
  int status = 0;
  for (;;) {
    if (talking) talking = TakeMessages(messages[0], said);
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) {
      EndJob(child);
      ::close(messages[0]);
      return ErrorCode::DeviceIoError;
    }
    const Wake wake = WaitFor(talking ? messages[0] : -1, POLLIN, deadline, waits.keys, kPause);
    if (wake == Wake::Ready) continue;
    EndJob(child);
    ::close(messages[0]);
    if (wake == Wake::Broken) return Printed::Broken();
    return ErrorCode::DeviceTimeout;
  }
  SetChildGroup(0);
  if (talking) TakeMessages(messages[0], said);
  ::close(messages[0]);
  return SpoolerJobFault(status, said);
}

class SpoolerPort : public PrinterPort {
 public:
  SpoolerPort(std::string command, const PrinterWaits& waits) : command_(std::move(command)), waits_(waits) {}
  Printed Write(std::string_view bytes) override {
    job_ += bytes;
    return {};
  }
  Printed EndListing() override {
    if (job_.empty()) return {};
    const std::string job = std::exchange(job_, {});
    return RunPrintJob(command_, job, waits_);
  }

 private:
  std::string command_;
  PrinterWaits waits_;
  std::string job_;
};

}  // namespace

PrinterRoute PrinterRouteFromEnvironment() {
  const char* named = std::getenv("PLINAR_PRINTER");
  return {named != nullptr ? named : "", "/dev/lp0", "lp"};
}

Fault OpenPrinterPort(const PrinterRoute& route, const PrinterWaits& waits, std::unique_ptr<PrinterPort>& port) {
  struct stat facts {};
  const bool named = !route.file.empty();
  if (!named && ::stat(route.device.c_str(), &facts) != 0) {
    port = std::make_unique<SpoolerPort>(route.spooler, waits);
    return {};
  }
  // Opened and written without waiting, so that a pipe nobody reads is no
  // device, and one whose reader stops reading is a printer not ready, rather
  // than a run that hangs.
  const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (named ? O_APPEND | O_CREAT : 0);
  const int fd = ::open(named ? route.file.c_str() : route.device.c_str(), flags, 0666);
  if (fd < 0) return PrinterError(errno);
  port = std::make_unique<DevicePort>(fd, waits);
  return {};
}

}  // namespace plinar
