#include "platform/posix_printer.h"

#include <fcntl.h>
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

namespace plinar {
namespace {

// What the host's errors mean for a printer.
ErrorCode PrinterError(int error) {
  switch (error) {
    case EBUSY: case EAGAIN: case ETIMEDOUT: return ErrorCode::DeviceTimeout;
    case ENOSPC: return ErrorCode::OutOfPaper;  // what the parallel-port driver reports
    case EIO: return ErrorCode::DeviceFault;
    case ENODEV: case ENXIO: case ENOENT: return ErrorCode::DeviceUnavailable;
    default: return ErrorCode::DeviceIoError;
  }
}

// Writes all the bytes; the host's error otherwise (EIO for a device that
// takes nothing and says nothing).
int WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A file or device standing for the port: written as it comes, in pieces,
// and flushed at the end of each listing.
class DevicePort : public PrinterPort {
 public:
  explicit DevicePort(int fd) : fd_(fd) {}
  ~DevicePort() override {
    WriteAllBytes(fd_, pending_);
    ::close(fd_);
  }
  Fault Write(std::string_view bytes) override {
    pending_ += bytes;
    return pending_.size() >= kPiece ? Flush() : Fault{};
  }
  Fault EndListing() override { return Flush(); }

 private:
  static constexpr std::size_t kPiece = 4096;
  Fault Flush() {
    const int error = WriteAllBytes(fd_, pending_);
    pending_.clear();
    if (error != 0) return PrinterError(error);
    return {};
  }
  int fd_;
  std::string pending_;
};

bool MentionsNoDestination(std::string messages) {
  std::transform(messages.begin(), messages.end(), messages.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return messages.find("destination") != std::string::npos || messages.find("does not exist") != std::string::npos;
}

// Hands one listing to the spooler as a job for the default printer. The
// command is run directly, never through a shell, with a fixed argument list;
// its standard input is the job, its messages are kept from the screen and
// only tell why it failed.
Fault RunPrintJob(const std::string& command, std::string_view job) {
  std::FILE* input = std::tmpfile();
  if (input == nullptr) return ErrorCode::DeviceIoError;
  const int input_fd = fileno(input);
  int messages[2];
  if (WriteAllBytes(input_fd, job) != 0 || ::lseek(input_fd, 0, SEEK_SET) != 0 || ::pipe2(messages, O_CLOEXEC) != 0) {
    std::fclose(input);
    return ErrorCode::DeviceIoError;
  }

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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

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

  // A talkative spooler cannot fill the memory: only the start is kept.
  constexpr std::size_t kKept = 4096;
  std::string said;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(messages[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (said.size() < kKept) said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(messages[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return ErrorCode::DeviceIoError;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status) && MentionsNoDestination(said)) return ErrorCode::DeviceUnavailable;
  return ErrorCode::DeviceIoError;
}

class SpoolerPort : public PrinterPort {
 public:
  explicit SpoolerPort(std::string command) : command_(std::move(command)) {}
  Fault Write(std::string_view bytes) override {
    job_ += bytes;
    return {};
  }
  Fault EndListing() override {
    if (job_.empty()) return {};
    const std::string job = std::exchange(job_, {});
    return RunPrintJob(command_, job);
  }

 private:
  std::string command_;
  std::string job_;
};

}  // namespace

PrinterRoute PrinterRouteFromEnvironment() {
  const char* named = std::getenv("PLINAR_PRINTER");
  return {named != nullptr ? named : "", "/dev/lp0", "lp"};
}

Fault OpenPrinterPort(const PrinterRoute& route, std::unique_ptr<PrinterPort>& port) {
  struct stat facts {};
  const bool named = !route.file.empty();
  if (!named && ::stat(route.device.c_str(), &facts) != 0) {
    port = std::make_unique<SpoolerPort>(route.spooler);
    return {};
  }
  // Opened without waiting, so that a pipe nobody reads is no device rather
  // than a run that hangs; the writes then wait as a printer makes them.
  const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (named ? O_APPEND | O_CREAT : 0);
  const int fd = ::open(named ? route.file.c_str() : route.device.c_str(), flags, 0666);
  if (fd < 0) return PrinterError(errno);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  port = std::make_unique<DevicePort>(fd);
  return {};
}

}  // namespace plinar
