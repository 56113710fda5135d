#include "web/page_devices.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace plinar {
namespace {

// The program's error for a failure of the file system while loading, or
// while creating and writing a file.
ErrorCode LoadError(int error) {
  switch (error) {
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EISDIR: return ErrorCode::PathFileAccessError;
    case EIO: return ErrorCode::DeviceIoError;
    default: return ErrorCode::FileNotFound;
  }
}

ErrorCode WriteError(int error) {
  switch (error) {
    case ENOENT: case ENOTDIR: return ErrorCode::PathNotFound;
    case EISDIR: return ErrorCode::PathFileAccessError;
    case EACCES: case EPERM: case EROFS: return ErrorCode::PermissionDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return ErrorCode::DiskFull;
    case EIO: return ErrorCode::DeviceIoError;
    default: return ErrorCode::TooManyFiles;
  }
}

bool IsDirectory(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all the bytes; the errno of the failure otherwise.
int WriteAll(std::FILE* file, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return 0;
  return errno != 0 ? errno : EIO;
}

class PageFileReader : public FileReader {
 public:
  explicit PageFileReader(std::FILE* file) : file_(file) {}
  ~PageFileReader() override { std::fclose(file_); }
  Fault Read(std::string_view& piece) override {
    const std::size_t n = std::fread(buffer_, 1, sizeof buffer_, file_);
    if (n == 0 && std::ferror(file_) != 0) return ErrorCode::DeviceIoError;
    piece = std::string_view(buffer_, n);
    return {};
  }

 private:
  std::FILE* file_;
  char buffer_[8192];
};

class PageFileWriter : public FileWriter {
 public:
  explicit PageFileWriter(std::FILE* file) : file_(file) {}
  ~PageFileWriter() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  Fault Write(std::string_view bytes) override {
    if (const int error = WriteAll(file_, bytes)) return WriteError(error);
    return {};
  }
  Fault Finish() override {
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) return WriteError(errno);
    return {};
  }

 private:
  std::FILE* file_;
};

// Each listing appended to the printer file as one piece.
class PrinterFile : public PrinterPort {
 public:
  PrinterFile(std::string path, const std::function<void()>& saved) : path_(std::move(path)), saved_(saved) {}
  Printed Write(std::string_view bytes) override {
    listing_ += bytes;
    return {};
  }
  Printed EndListing() override {
    if (listing_.empty()) return {};
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr) return ErrorCode::DeviceUnavailable;
    const int error = WriteAll(file, listing_);
    listing_.clear();
    if (std::fclose(file) != 0 || error != 0) return ErrorCode::DeviceFault;
    if (saved_) saved_();
    return {};
  }

 private:
  std::string path_;
  const std::function<void()>& saved_;
  std::string listing_;
};

}  // namespace

FileFacts PageDevices::Examine(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return {};
  const bool directory = S_ISDIR(facts.st_mode);
  return {true, directory, (facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0, !directory && !S_ISREG(facts.st_mode)};
}

Fault PageDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return LoadError(errno);
  names.clear();
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(directory);
  return {};
}

Fault PageDevices::OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) {
  if (IsDirectory(path)) return ErrorCode::PathFileAccessError;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    const int error = errno;
    // A missing folder on the way is told apart from a missing file.
    if (error == ENOENT && !IsDirectory(Folder(path))) return ErrorCode::PathNotFound;
    return LoadError(error);
  }
  reader = std::make_unique<PageFileReader>(file);
  return {};
}

Fault PageDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  for (unsigned serial = 0;; ++serial) {
    path = beside + ".plinar-" + std::to_string(serial);
    // "x": never over a file that is there.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file != nullptr) {
      writer = std::make_unique<PageFileWriter>(file);
      return {};
    }
    if (errno != EEXIST) return WriteError(errno);
  }
}

Fault PageDevices::Rename(const std::string& from, const std::string& to) {
  if (IsDirectory(to)) return ErrorCode::PathFileAccessError;
  if (std::rename(from.c_str(), to.c_str()) != 0) return WriteError(errno);
  if (saved_) saved_();
  return {};
}

Fault PageDevices::Remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0) return WriteError(errno);
  return {};
}

Fault PageDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) {
  port = std::make_unique<PrinterFile>(printer_file_, saved_);
  return {};
}

}  // namespace plinar
