#include "platform/posix_devices.h"

#include <dirent.h>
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

#include "platform/write_all.h"

namespace plinar {
namespace {

// What the program was doing when the host refused: the same host error
// means different things to each.
enum class Doing { Loading, Creating, Writing, Printing };

// The one translation of the host's errors into the program's.
ErrorCode HostError(int error, Doing doing) {
  if (doing == Doing::Printing) {
    switch (error) {
      case EBUSY: case EAGAIN: case ETIMEDOUT: return ErrorCode::DeviceTimeout;
      case ENOSPC: return ErrorCode::OutOfPaper;  // what the parallel-port driver reports
      case EIO: return ErrorCode::DeviceFault;
      case ENODEV: case ENXIO: case ENOENT: return ErrorCode::DeviceUnavailable;
      default: return ErrorCode::DeviceIoError;
    }
  }
  switch (error) {
    case ENOENT: return doing == Doing::Loading ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EISDIR: return ErrorCode::PathFileAccessError;
    case EIO: return ErrorCode::DeviceIoError;
    default: break;
  }
  if (doing == Doing::Loading) return ErrorCode::FileNotFound;
  switch (error) {
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return ErrorCode::PermissionDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return ErrorCode::DiskFull;
    default: return doing == Doing::Creating ? ErrorCode::TooManyFiles : ErrorCode::DeviceIoError;
  }
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

class PosixFileWriter : public FileWriter {
 public:
  explicit PosixFileWriter(int fd) : fd_(fd) {}
  ~PosixFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  Fault Write(std::string_view bytes) override {
    if (const int error = WriteAll(fd_, bytes, WhenBusy::Refuse)) return HostError(error, Doing::Writing);
    return {};
  }
  Fault Finish() override {
    // A file system that cannot sync this file has nothing to sync.
    if (::fsync(fd_) != 0 && errno != EINVAL) return HostError(errno, Doing::Writing);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) return HostError(errno, Doing::Writing);
    return {};
  }

 private:
  int fd_;
};

// A file or device standing for the port: written as it comes, in pieces,
// and flushed at the end of each listing.
class DevicePort : public PrinterPort {
 public:
  explicit DevicePort(int fd) : fd_(fd) {}
  ~DevicePort() override {
    WriteAll(fd_, pending_, WhenBusy::Refuse);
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
    const int error = WriteAll(fd_, pending_, WhenBusy::Refuse);
    pending_.clear();
    if (error != 0) return HostError(error, Doing::Printing);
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
  if (WriteAll(input_fd, job, WhenBusy::Refuse) != 0 || ::lseek(input_fd, 0, SEEK_SET) != 0 ||
      ::pipe2(messages, O_CLOEXEC) != 0) {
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

FileFacts PosixDevices::Examine(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return {};
  return {true, S_ISDIR(facts.st_mode), (facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0};
}

Fault PosixDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return HostError(errno, Doing::Loading);
  names.clear();
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(directory);
  return {};
}

Fault PosixDevices::ReadFile(const std::string& path, std::string& contents) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    // The host says "no such entry" for a missing directory on the way too.
    if (error == ENOENT && !IsDirectory(Directory(path))) return ErrorCode::PathNotFound;
    return HostError(error, Doing::Loading);
  }
  struct stat facts {};
  if (::fstat(fd, &facts) == 0 && S_ISDIR(facts.st_mode)) {
    ::close(fd);
    return ErrorCode::PathFileAccessError;
  }
  contents.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error == EISDIR ? ErrorCode::PathFileAccessError : ErrorCode::DeviceIoError;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

Fault PosixDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  // A name of this process's own, tried until one is free.
  static unsigned serial = 0;
  for (;;) {
    path = beside + ".plinar-" + std::to_string(::getpid()) + '-' + std::to_string(serial++);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      writer = std::make_unique<PosixFileWriter>(fd);
      return {};
    }
    if (errno != EEXIST && errno != EINTR) return HostError(errno, Doing::Creating);
  }
}

Fault PosixDevices::Rename(const std::string& from, const std::string& to) {
  // The new file takes the permissions of the one it replaces, as a file
  // written over in place keeps them.
  struct stat old {};
  if (::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::chmod(from.c_str(), old.st_mode & 07777);
  if (::rename(from.c_str(), to.c_str()) != 0) return HostError(errno, Doing::Writing);
  // The new name is on the disk too.
  const int directory = ::open(Directory(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return {};
}

Fault PosixDevices::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return HostError(errno, Doing::Writing);
  return {};
}

Fault PosixDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) {
  struct stat facts {};
  const bool named = !route_.file.empty();
  if (!named && ::stat(route_.device.c_str(), &facts) != 0) {
    port = std::make_unique<SpoolerPort>(route_.spooler);
    return {};
  }
  // Opened without waiting, so that a pipe nobody reads is no device rather
  // than a run that hangs; the writes then wait as a printer makes them.
  const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (named ? O_APPEND | O_CREAT : 0);
  const int fd = ::open(named ? route_.file.c_str() : route_.device.c_str(), flags, 0666);
  if (fd < 0) return HostError(errno, Doing::Printing);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  port = std::make_unique<DevicePort>(fd);
  return {};
}

}  // namespace plinar
