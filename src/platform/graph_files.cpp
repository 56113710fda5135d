#include "platform/graph_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/signals.h"
#include "platform/write_all.h"
#include "terminal/png_image.h"
#include "terminal/scaled_picture.h"

namespace plinar {
namespace {

// A file descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// The folder can take a new file from this run: 0, or why not.
int CheckFolder(const std::string& folder) {
  struct stat facts {};
  if (::stat(folder.c_str(), &facts) != 0) return errno;
  if (!S_ISDIR(facts.st_mode)) return ENOTDIR;
  if ((facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

int Sync(int fd) {
  // A file system that cannot sync this file has nothing to sync.
  return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The unnamed file fd gets the name: by its entry in /proc, or else by the
// descriptor itself (which needs a privilege). 0, or the host's error.
int LinkUnnamed(int fd, const std::string& name) {
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return errno;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// The file of the temporary name gets the name too. A file system without
// hard links (a FAT memory stick) has the name taken first by an empty file
// of this run's own, which the complete file then replaces. 0, or the
// host's error.
int LinkNamed(const std::string& temporary, const std::string& name) {
  if (::link(temporary.c_str(), name.c_str()) == 0) return 0;
  if (errno != EPERM && errno != EMLINK && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  const int reserved = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (reserved < 0) return errno;
  ::close(reserved);
  if (::rename(temporary.c_str(), name.c_str()) == 0) return 0;
  const int error = errno;
  ::unlink(name.c_str());
  return error;
}

}  // namespace

std::string GraphFiles::NameOf(int number) const { return folder_ + "/GRAFICA" + std::to_string(number) + ".PNG"; }

GraphFiles::GraphFiles(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

void GraphFiles::Keep(const Bitmap& picture) {
  const std::string png = PngImage(ScalePicture(picture, Bitmap::kWidth, Bitmap::kHeight));
  int number = next_;
  int error = CheckFolder(folder_);
  if (error == 0) error = Write(png, number);
  if (error != 0)
    failures_ += "plinar: the graph could not be written to " + NameOf(number) + ": " + std::strerror(error) + '\n';
}

// The name is taken by a link, which never replaces a file that is there.
int GraphFiles::Write(const std::string& png, int& number) {
  // Unnamed until it is complete, where the file system has such files.
  Descriptor unnamed(::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  std::string temporary;
  int fd = unnamed.Fd();
  if (fd < 0) {
    temporary = folder_ + "/GRAFICA.PNG.plinar-" + std::to_string(::getpid());
    // Noted first: a signal right after the open still finds the name.
    NoteTemporaryFile(temporary);
    ::unlink(temporary.c_str());  // a run of this process id that was killed
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      const int error = errno;
      ForgetTemporaryFile();
      return error;
    }
  }
  Descriptor named(temporary.empty() ? -1 : fd);
  int error = WriteAll(fd, png, WhenBusy::Refuse);
  if (error == 0) error = Sync(fd);
  while (error == 0) {
    error = temporary.empty() ? LinkUnnamed(fd, NameOf(number)) : LinkNamed(temporary, NameOf(number));
    if (error == EEXIST) {
      ++number;
      error = 0;
    } else if (error == 0) {
      next_ = number + 1;
      break;
    }
  }
  if (!temporary.empty()) {
    ::unlink(temporary.c_str());
    ForgetTemporaryFile();
  }
  if (error == 0) SyncFolder(folder_);
  return error;
}

std::optional<std::string> GraphFolderFromEnvironment() {
  const char* folder = std::getenv("PLINAR_GRAPH_FILES");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return std::string(folder);
}

}  // namespace plinar
