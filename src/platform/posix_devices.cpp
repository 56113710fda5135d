#include "platform/posix_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/write_all.h"

namespace plinar {
namespace {

// What the program was doing when the host refused: the same host error
// means different things to each.
enum class Doing { Loading, Creating, Writing };

// The one translation of the host's errors into the program's.
ErrorCode HostError(int error, Doing doing) {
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

}  // namespace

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

Fault PosixDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) { return OpenPrinterPort(route_, waits_, port); }

}  // namespace plinar
