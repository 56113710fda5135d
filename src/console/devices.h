// Where the data files and the printer of the run live. Every file and
// printer operation goes through here, so the run never touches the host
// directly: the platform gives the real file system and printer, the tests a
// model of them that can be made to fail at will.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fatal_error.h"

namespace plinar {

// Nothing when the operation worked, otherwise the program's error for the
// failure (the host's own error is mapped once, by whoever implements this).
using Fault = std::optional<ErrorCode>;

// Paths are host paths with "/" between their parts, relative to the current
// directory unless they begin with "/"; "." is the current directory.
struct FileFacts {
  bool exists = false;
  bool directory = false;
  bool read_only = false;  // no write permission for anybody
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual Fault Write(std::string_view bytes) = 0;
  // Everything written is on the disk, and the file is closed.
  virtual Fault Finish() = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual Fault Write(std::string_view bytes) = 0;
  // The end of one listing: flushed to the device, or handed on as one job.
  virtual Fault EndListing() = 0;
};

// The faults of each operation, whatever the host calls them:
// - ReadFile: 53 no such file (or not to be opened), 76 a directory on the
//   way missing or no directory, 75 the path is a directory, 57 I/O error.
// - CreateBeside and writing: 76 the directory is missing, 70 no permission
//   or a read-only file system, 61 no room, 57 I/O error, 67 anything else.
// - Rename: 70, 61, 57 as above, 75 the target is a directory.
// - The printer: 68 no such device, 24 not ready, 27 out of paper, 25 write
//   fault, 57 anything else.
class Devices {
 public:
  virtual ~Devices() = default;

  virtual FileFacts Examine(const std::string& path) = 0;
  // The names in a directory, without "." and "..".
  virtual Fault ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
  // The whole file.
  virtual Fault ReadFile(const std::string& path, std::string& contents) = 0;
  // A new file, under a name nobody uses, in the directory where `beside`
  // is or would be; its path comes back in `path`.
  virtual Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) = 0;
  // Puts a file in the place of another, replacing it.
  virtual Fault Rename(const std::string& from, const std::string& to) = 0;
  virtual Fault Remove(const std::string& path) = 0;

  // The first parallel port, opened at the first character printed.
  virtual Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) = 0;
};

}  // namespace plinar
