#include "platform/posix_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/file_errors.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace plinar {
namespace {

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
    if (const int error = WriteAll(fd_, bytes, WhenBusy::Refuse)) return FileError(error, FileWork::Writing);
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

}  // namespace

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

Fault PosixDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) { return OpenPrinterPort(route_, waits_, port); }

}  // namespace plinar
