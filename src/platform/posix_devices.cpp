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
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/file_errors.h"
#include "platform/signals.h"

namespace plinar {
namespace {

// What the program was doing when the host refused: the errors of the data
// files have a translation of their own (platform/file_errors.h).
enum class Doing { Printing };

// The one translation of the host's errors into the program's, for the printer.
ErrorCode HostError(int error, Doing) {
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

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// The name a path ends at once its symbolic links are followed; it need not
// exist. A link is read relative to the directory it stands in. A path that
// is no link, or links that go round in a loop, come back as they are.
std::string FinalPath(const std::string& path) {
  constexpr int kMostLinks = 40;  // the host's own limit
  std::string at = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof target) return at;
    const std::string next(target, static_cast<std::size_t>(n));
    at = next[0] == '/' ? next : Directory(at) + '/' + next;
  }
  return path;
}

class PosixFileReader : public FileReader {
 public:
  explicit PosixFileReader(int fd) : fd_(fd) {}
  ~PosixFileReader() override { ::close(fd_); }
  Fault Read(std::string_view& piece) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno == EISDIR ? ErrorCode::PathFileAccessError : ErrorCode::DeviceIoError;
      piece = std::string_view(buffer_, static_cast<std::size_t>(n));
      return {};
    }
  }

 private:
  int fd_;
  char buffer_[1 << 16];
};

class PosixFileWriter : public FileWriter {
 public:
  // unnamed: a file of no name yet (O_TMPFILE), given `path` once finished.
  PosixFileWriter(int fd, std::string path, bool unnamed) : fd_(fd), path_(std::move(path)), unnamed_(unnamed) {}
  ~PosixFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  Fault Write(std::string_view bytes) override {
    if (const int error = WriteAllBytes(fd_, bytes)) return FileError(error, FileWork::Writing);
    return {};
  }
  Fault Finish() override {
    // A file system that cannot sync this file has nothing to sync.
    if (::fsync(fd_) != 0 && errno != EINVAL) return FileError(errno, FileWork::Writing);
    if (unnamed_) {
      if (const int error = GiveName()) return FileError(error, FileWork::Creating);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) return FileError(errno, FileWork::Writing);
    return {};
  }

 private:
  // The complete file gets its name; until now a run that ended, even by
  // SIGKILL, left nothing behind. By the descriptor's entry in /proc, or
  // else by the descriptor itself (which needs a privilege).
  int GiveName() {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd_);
    NoteTemporaryFile(path_);
    if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    // Only a missing /proc is worth the second way; any other error is the
    // file system's own.
    int error = errno;
    if (error == ENOENT) {
      if (::linkat(fd_, "", AT_FDCWD, path_.c_str(), AT_EMPTY_PATH) == 0) return 0;
      error = errno;
    }
    ForgetTemporaryFile();
    return error;
  }

  int fd_;
  std::string path_;
  bool unnamed_;
};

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

FileFacts PosixDevices::Examine(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return {};
  const bool nobody_writes = (facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  // As the host would judge an open for writing by this run: by the
  // effective user and groups. A read-only file system is not the file's
  // own: the save then fails as it does for a new file.
  const bool refused = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
  const bool special = !S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode);
  return {true, S_ISDIR(facts.st_mode), nobody_writes || refused, special};
}

Fault PosixDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return FileError(errno, FileWork::Loading);
  names.clear();
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(directory);
  return {};
}

Fault PosixDevices::OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) {
  // Without waiting: a pipe opens at once even with no writer, and is then
  // refused with the rest of what is no regular file, as fstat finds the
  // very thing opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    // The host says "no such entry" for a missing directory on the way too.
    if (error == ENOENT && !IsDirectory(Directory(path))) return ErrorCode::PathNotFound;
    return FileError(error, FileWork::Loading);
  }
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    ::close(fd);
    return ErrorCode::PathFileAccessError;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  reader = std::make_unique<PosixFileReader>(fd);
  return {};
}

Fault PosixDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  // Beside the file the name leads to, on its file system: the rename that
  // puts the new file in its place is then one step.
  const std::string target = FinalPath(beside);
  // A name of this process's own, tried until one is free.
  static unsigned serial = 0;
  const auto next_name = [&target] { return target + ".plinar-" + std::to_string(::getpid()) + '-' + std::to_string(serial++); };
  // Unnamed until it is complete, where the file system has such files.
  const int unnamed = ::open(Directory(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  int fd = unnamed;
  path = next_name();
  while (fd < 0) {
    // Noted first: a signal right after the open still finds the name. The
    // name is of this process, so no other run can have made it.
    NoteTemporaryFile(path);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) break;
    const int error = errno;
    ForgetTemporaryFile();
    if (error != EEXIST && error != EINTR) return FileError(error, FileWork::Creating);
    path = next_name();
  }
  // The new file takes the permissions of the one it replaces, as a file
  // written over in place keeps them.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  writer = std::make_unique<PosixFileWriter>(fd, path, unnamed >= 0);
  return {};
}

Fault PosixDevices::Rename(const std::string& from, const std::string& to) {
  // A symbolic link stays: the file it leads to is replaced.
  const std::string target = FinalPath(to);
  if (::rename(from.c_str(), target.c_str()) != 0) return FileError(errno, FileWork::Writing);
  ForgetTemporaryFile();
  // The new name is on the disk too.
  const int directory = ::open(Directory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return {};
}

Fault PosixDevices::Remove(const std::string& path) {
  ForgetTemporaryFile();
  if (::unlink(path.c_str()) != 0) return FileError(errno, FileWork::Writing);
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
