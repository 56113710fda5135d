/*
 * Serves files and the printer out of the page's file system, with a callback that has the
 * browser's storage keep what must last. Each path is first mapped by HostPath, and failures come
 * back as error codes made from errno. A file is saved in steps: CreateBeside opens a new file
 * next to the target, the writer fills and finishes it, and Rename has the storage keep it before
 * it takes the target's name. Printer listings are collected in memory and appended to one file
 * when they end.
 */
#include "web/page_devices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

#include "host_files/directory_listing.h"
#include "host_files/file_errors.h"
#include "web/page_folder.h"

namespace plinar {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all the bytes; the errno of the failure otherwise.
int WriteAll(std::FILE* file, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return 0;
  // A short write must never return 0, which means success, so EIO stands in when errno was not
  // set.
  return errno != 0 ? errno : EIO;
}

class PageFileReader : public FileReader {
 public:
  explicit PageFileReader(std::FILE* file) : file_(file) {}
  ~PageFileReader() override { std::fclose(file_); }
  // The piece points into buffer_ and holds only until the next Read. At the end of the file it is
  // empty, without a fault; an error is reported only by a Read that got no bytes.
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
  // Closes a file that was never finished; a failure to close goes unreported here, so Finish is
  // the way to learn that the bytes were written.
  ~PageFileWriter() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  Fault Write(std::string_view bytes) override {
    if (const int error = WriteAll(file_, bytes)) return FileError(error, FileWork::Writing);
    return {};
  }
  Fault Finish() override {
    // file_ is emptied first, so that the destructor does not close the file a second time.
    // Closing flushes what stdio still buffers, so a write failure may show up only here. Nothing
    // may be written afterwards.
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) return FileError(errno, FileWork::Writing);
    return {};
  }

 private:
  std::FILE* file_;
};

// Each listing appended to the printer file as one piece. A listing the
// storage cannot keep is taken off the file again, so that the page shows
// what the storage holds; a full storage is the printer's own "no room".
class PrinterFile : public PrinterPort {
 public:
  PrinterFile(std::string path, const KeepFile& keep) : path_(std::move(path)), keep_(keep) {}
  // Only collects: the file is not touched before EndListing.
  Printed Write(std::string_view bytes) override {
    listing_ += bytes;
    return {};
  }
  Printed EndListing() override {
    if (listing_.empty()) return {};
    // The size before the append is the point to cut back to: a file of 500 bytes that gets 200
    // more is cut to 500 again if the storage refuses it, and a file that was not there is
    // removed.
    struct stat before {};
    const bool existed = ::stat(path_.c_str(), &before) == 0;
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr) return ErrorCode::DeviceUnavailable;
    const int error = WriteAll(file, listing_);
    listing_.clear();
    // fclose stands first in the condition, so the file is closed even when the write has failed.
    if (std::fclose(file) != 0 || error != 0) return ErrorCode::DeviceFault;
    const Kept kept = keep_ ? keep_(path_, path_) : Kept::Yes;
    if (kept == Kept::Yes) return {};
    if (existed) {
      ::truncate(path_.c_str(), before.st_size);
    } else {
      std::remove(path_.c_str());
    }
    return kept == Kept::NoRoom ? ErrorCode::OutOfPaper : ErrorCode::DeviceFault;
  }

 private:
  std::string path_;
  // A reference, not a copy: the callback must outlive the port.
  const KeepFile& keep_;
  std::string listing_;
};

}  // namespace

// With no folder set, the path is used as it stands. Otherwise false means that InFolder gave no
// path, and host is left unchanged.
bool PageDevices::HostPath(const std::string& path, std::string& host) const {
  if (folder_.empty()) {
    host = path;
    return true;
  }
  const std::optional<std::string> inside = InFolder(folder_, path);
  if (inside) host = *inside;
  return inside.has_value();
}

FileFacts PageDevices::Examine(const std::string& path) {
  std::string host;
  struct stat facts {};
  if (!HostPath(path, host) || ::stat(host.c_str(), &facts) != 0) return {};
  const bool directory = S_ISDIR(facts.st_mode);
  // Read-only means that no write bit is set for anyone: mode 0444 is, 0644 is not. The last fact
  // marks what is neither a directory nor a regular file.
  return {true, directory, (facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0, !directory && !S_ISREG(facts.st_mode)};
}

Fault PageDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  std::string host;
  if (!HostPath(path, host)) return FileError(ENOENT, FileWork::Loading);
  return ListDirectoryEntries(host, names);
}

Fault PageDevices::OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) {
  std::string host;
  if (!HostPath(path, host)) return ErrorCode::PathNotFound;
  // Asked beforehand, since fopen may open a directory for reading and fail only at the first
  // read.
  if (IsDirectory(host)) return ErrorCode::PathFileAccessError;
  std::FILE* file = std::fopen(host.c_str(), "rb");
  if (file == nullptr) {
    // Saved at once, because the stat inside IsDirectory may overwrite errno.
    const int error = errno;
    // A missing folder on the way is told apart from a missing file.
    if (error == ENOENT && !IsDirectory(Folder(host))) return ErrorCode::PathNotFound;
    return FileError(error, FileWork::Loading);
  }
  reader = std::make_unique<PageFileReader>(file);
  return {};
}

Fault PageDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  std::string host;
  if (!HostPath(beside, host)) return ErrorCode::PathNotFound;
  for (unsigned serial = 0;; ++serial) {
    const std::string suffix = ".plinar-" + std::to_string(serial);
    // The caller gets the name in its own form, not the mapped one, since Rename and Remove map
    // their paths themselves. If ".plinar-0" is taken, ".plinar-1" is tried next; an error other
    // than EEXIST ends the search.
    path = beside + suffix;
    // "x": never over a file that is there.
    std::FILE* file = std::fopen((host + suffix).c_str(), "wbx");
    if (file != nullptr) {
      writer = std::make_unique<PageFileWriter>(file);
      return {};
    }
    if (errno != EEXIST) return FileError(errno, FileWork::Creating);
  }
}

Fault PageDevices::Rename(const std::string& from, const std::string& to) {
  std::string source, target;
  if (!HostPath(from, source) || !HostPath(to, target)) return ErrorCode::PathNotFound;
  // Refused before the storage is asked to keep anything under that name.
  if (IsDirectory(target)) return ErrorCode::PathFileAccessError;
  // The storage takes the file under its name first: a file it cannot keep
  // leaves the old one in place, on the page as in the storage, and the run
  // reports it as a disk that is full or fails.
  switch (keep_ ? keep_(source, target) : Kept::Yes) {
    case Kept::Yes: break;
    case Kept::NoRoom: return ErrorCode::DiskFull;
    case Kept::Failed: return ErrorCode::DeviceIoError;
  }
  if (std::rename(source.c_str(), target.c_str()) != 0) return FileError(errno, FileWork::Writing);
  return {};
}

Fault PageDevices::Remove(const std::string& path) {
  std::string host;
  if (!HostPath(path, host)) return ErrorCode::PathNotFound;
  if (std::remove(host.c_str()) != 0) return FileError(errno, FileWork::Writing);
  return {};
}

// Opening creates no file; the first listing that is not empty does.
Fault PageDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) {
  std::string host;
  if (!HostPath(printer_file_, host)) return ErrorCode::DeviceUnavailable;
  port = std::make_unique<PrinterFile>(host, keep_);
  return {};
}

}  // namespace plinar
