#include "platform/posix_devices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

#include "host_files/directory_listing.h"
#include "host_files/file_errors.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace plinar {
namespace {

// As many links as the host's own lookup follows in one path.
constexpr int kMostLinks = 40;
// Names tried for a new file before the save gives up: each taken one was
// left by another run (process ids repeat, in containers above all) or
// made meanwhile by someone else.
constexpr int kMostNames = 100;

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// The parts of a path, without empty ones and ".".
std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const std::size_t slash = std::min(path.find('/'), path.size());
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    path.remove_prefix(std::min(slash + 1, path.size()));
  }
  return parts;
}

std::string JoinParts(bool from_root, const std::vector<std::string>& parts) {
  std::string path = from_root ? "/" : "";
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return path.empty() ? "." : path;
}

// The rule the kernel keeps for links in a sticky directory that anybody
// may write (fs.protected_symlinks), which the program must keep itself as
// it follows links itself: there a link is followed only when it is this
// user's or the directory owner's. Otherwise anybody could lead another
// user's save onto a file of that user's and replace it.
bool MayFollow(const struct stat& link, const std::string& directory) {
  struct stat facts {};
  if (::stat(directory.c_str(), &facts) != 0) return false;
  const bool shared = (facts.st_mode & S_ISVTX) != 0 && (facts.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == facts.st_uid;
}

// Where `path` leads once its symbolic links are followed, part by part as
// the host's lookup follows them, in `found`: a path with no link in it. A
// link is read relative to the directory it stands in. From a part that is
// not there, or no directory, on, the rest stays as it was, so that the
// operation meets the host's own error for it. Links that go round, or more
// than the host follows, are the error the host gives for them; a link the
// rule above forbids is a name that cannot be used.
Fault FollowLinks(const std::string& path, FileWork work, std::string& found) {
  bool from_root = !path.empty() && path.front() == '/';
  std::vector<std::string> done;  // the parts with no link in them
  std::vector<std::string> ahead = Parts(path);
  std::reverse(ahead.begin(), ahead.end());  // the next part last
  int links = 0;
  while (!ahead.empty()) {
    std::string part = std::move(ahead.back());
    ahead.pop_back();
    // What is done has no link in it: its parent is the directory above.
    if (part == "..") {
      if (!done.empty() && done.back() != "..") done.pop_back();
      else if (!from_root) done.push_back(part);
      continue;
    }
    const std::string directory = JoinParts(from_root, done);
    done.push_back(std::move(part));
    const std::string at = JoinParts(from_root, done);
    struct stat facts {};
    char target[PATH_MAX];
    ssize_t n = -1;
    if (::lstat(at.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode)) {
      if (++links > kMostLinks) return FileError(ELOOP, work);
      if (!MayFollow(facts, directory)) return ErrorCode::PathFileAccessError;
      n = ::readlink(at.c_str(), target, sizeof target);
      if (static_cast<std::size_t>(n) == sizeof target) return FileError(ENAMETOOLONG, work);
    } else if (S_ISDIR(facts.st_mode)) {
      continue;
    }
    if (n <= 0) {
      // Not there, no directory, or the last part: the rest as it stands.
      std::reverse(ahead.begin(), ahead.end());
      done.insert(done.end(), ahead.begin(), ahead.end());
      found = JoinParts(from_root, done);
      return {};
    }
    done.pop_back();
    const std::string_view leads_to(target, static_cast<std::size_t>(n));
    if (leads_to.front() == '/') {
      from_root = true;
      done.clear();
    }
    std::vector<std::string> parts = Parts(leads_to);
    ahead.insert(ahead.end(), parts.rbegin(), parts.rend());
  }
  found = JoinParts(from_root, done);
  return {};
}

// Every signal held back while a name of this run's comes into being and
// is noted for the signal handlers: one that ends the run then finds the
// name noted if the file has it, and never a name the run did not make.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t every;
    sigfillset(&every);
    sigprocmask(SIG_BLOCK, &every, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Room on the disk for the first `size` bytes of the file: taken where the
// file system can reserve it, else found free.
int Reserve(int fd, off_t size) {
  if (size == 0) return 0;
  const int error = ::posix_fallocate(fd, 0, size);
  if (error != EINVAL && error != EOPNOTSUPP) return error;
  struct statvfs disk {};
  struct stat facts {};
  if (::fstatvfs(fd, &disk) != 0 || ::fstat(fd, &facts) != 0) return 0;
  const auto free_bytes = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
  const auto held = static_cast<unsigned long long>(facts.st_blocks) * 512;
  return held + free_bytes >= static_cast<unsigned long long>(size) ? 0 : ENOSPC;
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

// How the new contents reach the name.
enum class NewFile {
  Named,     // a file of a name of its own from the start, renamed over the old one
  Unnamed,   // a file of no name yet (O_TMPFILE), given one once finished
  InPlace,   // the old file itself, written over once all the bytes are known
};

class PosixFileWriter : public FileWriter {
 public:
  // path: the caller's, where the file's name is told once it has one.
  // next_name: the names to try for an unnamed file.
  PosixFileWriter(int fd, NewFile kind, std::string& path, std::function<std::string()> next_name)
      : fd_(fd), kind_(kind), path_(path), next_name_(std::move(next_name)) {}
  ~PosixFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  Fault Write(std::string_view bytes) override {
    if (kind_ == NewFile::InPlace) {
      contents_ += bytes;
      return {};
    }
    if (const int error = WriteAll(fd_, bytes, WhenBusy::Refuse)) return FileError(error, FileWork::Writing);
    return {};
  }
  Fault Finish() override {
    if (kind_ == NewFile::InPlace) {
      if (const int error = WriteInPlace()) return FileError(error, FileWork::Writing);
    }
    // A file system that cannot sync this file has nothing to sync.
    if (::fsync(fd_) != 0 && errno != EINVAL) return FileError(errno, FileWork::Writing);
    if (kind_ == NewFile::Unnamed) {
      if (const int error = GiveName()) return FileError(error, FileWork::Creating);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) return FileError(errno, FileWork::Writing);
    return {};
  }

 private:
  // The complete file gets a name; until now a run that ended, even by
  // SIGKILL, left nothing behind. A name that is taken meanwhile is not
  // this run's: another is tried.
  int GiveName() {
    for (int tries = 0; tries < kMostNames; ++tries) {
      const std::string name = next_name_();
      const SignalsHeld held;
      const int error = Link(name);
      if (error == 0) {
        NoteTemporaryFile(name);
        path_ = name;
        return 0;
      }
      if (error != EEXIST) return error;
    }
    return EEXIST;
  }

  // By the descriptor's entry in /proc, or else by the descriptor itself
  // (which needs a privilege).
  int Link(const std::string& name) const {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
      if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
      // Only a missing /proc is worth the second way; any other error is the
      // file system's own.
      if (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
      if (errno != EINTR) return errno;
    }
  }

  // The old file written over: room for the new contents first, so that a
  // full disk leaves it as it was; then the bytes, and the end cut off.
  int WriteInPlace() {
    struct stat old {};
    if (::fstat(fd_, &old) != 0) return errno;
    const auto size = static_cast<off_t>(contents_.size());
    if (const int error = Reserve(fd_, size)) {
      if (::ftruncate(fd_, old.st_size) != 0) return errno;
      return error;
    }
    if (const int error = WriteAll(fd_, contents_, WhenBusy::Refuse)) return error;
    if (::ftruncate(fd_, size) != 0) return errno;
    return 0;
  }

  int fd_;
  NewFile kind_;
  std::string& path_;
  std::function<std::string()> next_name_;
  std::string contents_;  // in place: all of them, before a byte is written
};

}  // namespace

FileFacts PosixDevices::Examine(const std::string& path) {
  // A name whose links cannot be followed is reported by CreateBeside.
  std::string target;
  if (FollowLinks(path, FileWork::Creating, target)) return {};
  struct stat facts {};
  if (::stat(target.c_str(), &facts) != 0) return {};
  const bool nobody_writes = (facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  // As the host would judge an open for writing by this run: by the
  // effective user and groups. A read-only file system is not the file's
  // own: the save then fails as it does for a new file.
  const bool refused = ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
  const bool special = !S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode);
  return {true, S_ISDIR(facts.st_mode), nobody_writes || refused, special};
}

Fault PosixDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  return ListDirectoryEntries(path, names);
}

Fault PosixDevices::OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) {
  std::string target;
  if (const Fault fault = FollowLinks(path, FileWork::Loading, target)) return fault;
  // Without waiting: a pipe opens at once even with no writer, and is then
  // refused with the rest of what is no regular file, as fstat finds the
  // very thing opened. No link is followed any more: each has been.
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    const int error = errno;
    // The host says "no such entry" for a missing directory on the way too.
    if (error == ENOENT && !IsDirectory(Directory(target))) return ErrorCode::PathNotFound;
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

std::string PosixDevices::TemporaryName(const std::string& target) {
  // NAME.DAT.plinar-PID-N, the target's name cut where the whole would be
  // longer than a name may be (a link may lead to a name of any length).
  const std::string mark = ".plinar-" + std::to_string(::getpid()) + '-' + std::to_string(serial_++);
  const std::size_t slash = target.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t kept = std::min(target.size() - start, static_cast<std::size_t>(NAME_MAX) - mark.size());
  return target.substr(0, start + kept) + mark;
}

Fault PosixDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  // Beside the file the name leads to, on its file system: the rename that
  // puts the new file in its place is then one step.
  std::string target;
  if (const Fault fault = FollowLinks(beside, FileWork::Creating, target)) return fault;
  path.clear();
  // Unnamed until it is complete, where the file system has such files;
  // else under a name of this run's, tried until one is free.
  NewFile kind = NewFile::Unnamed;
  int fd = ::open(Directory(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  for (int tries = 0; fd < 0; ++tries) {
    if (tries == kMostNames) return FileError(EEXIST, FileWork::Creating);
    kind = NewFile::Named;
    const std::string name = TemporaryName(target);
    const SignalsHeld held;
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      NoteTemporaryFile(name);
      path = name;
    } else if (errno != EEXIST && errno != EINTR) {
      return FileError(errno, FileWork::Creating);
    }
  }
  // The new file is what the old one was: its owner and group, and its
  // permissions without set-user-id and set-group-id, which were given to
  // the old contents only. Where this user may not give them, the old file
  // itself is written over and stays its owner's.
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      ::fchmod(fd, old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID));
    } else {
      const int error = errno;
      ::close(fd);
      Remove(path);
      path.clear();
      if (error != EPERM) return FileError(error, FileWork::Creating);
      fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
      if (fd < 0) return FileError(errno, FileWork::Creating);
      struct stat now {};
      // Still the file that was examined, and no other.
      if (::fstat(fd, &now) != 0 || now.st_ino != old.st_ino || now.st_dev != old.st_dev) {
        ::close(fd);
        return ErrorCode::PathFileAccessError;
      }
      kind = NewFile::InPlace;
    }
  }
  writer = std::make_unique<PosixFileWriter>(fd, kind, path, [this, target] { return TemporaryName(target); });
  return {};
}

Fault PosixDevices::Rename(const std::string& from, const std::string& to) {
  // Written in place: the file is where it was.
  if (from.empty()) return {};
  // A symbolic link stays: the file it leads to is replaced.
  std::string target;
  if (const Fault fault = FollowLinks(to, FileWork::Writing, target)) return fault;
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
  // The new file had no name yet, or was the old one written in place.
  if (path.empty()) return {};
  const SignalsHeld held;
  ForgetTemporaryFile();
  if (::unlink(path.c_str()) != 0) return FileError(errno, FileWork::Writing);
  return {};
}

Fault PosixDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) { return OpenPrinterPort(route_, waits_, port); }

}  // namespace plinar
