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
  // Not to be written by this run: no write permission for anybody, or none
  // for the user the run acts for.
  bool read_only = false;
  // Neither a regular file nor a directory: a pipe, a device, a socket.
  bool special = false;
};

// A data file open for reading, read a piece at a time, so that a file of any
// size takes no more memory than one piece.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // The next bytes of the file in `piece`, valid until the next call; an
  // empty piece at the end of the file.
  virtual Fault Read(std::string_view& piece) = 0;
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual Fault Write(std::string_view bytes) = 0;
  // Everything written is on the disk, the file has the name that
  // CreateBeside gave, and it is closed.
  virtual Fault Finish() = 0;
};

// What a printer operation came to: like a Fault, nothing when it worked and
// the program's error for a failure; or broken, when Ctrl+C was typed while
// the printer kept the run waiting.
struct Printed {
  Printed() = default;
  // A port returns its faults as every other device does.
  Printed(Fault failure) : fault(failure) {}
  Printed(ErrorCode failure) : fault(failure) {}
  static Printed Broken() {
    Printed printed;
    printed.broken = true;
    return printed;
  }
  bool operator==(const Printed&) const = default;
  // Held against a fault or an error as a Printed is: without these, the
  // optional's own comparison would be chosen, which looks at the fault alone.
  bool operator==(const Fault& failure) const { return *this == Printed(failure); }
  bool operator==(ErrorCode failure) const { return *this == Printed(failure); }

  Fault fault;
  bool broken = false;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual Printed Write(std::string_view bytes) = 0;
  // The end of one listing: flushed to the device, or handed on as one job.
  virtual Printed EndListing() = 0;
};

// The faults of each operation, whatever the host calls them:
// - OpenFile and reading: 53 no such file (or not to be opened), 76 a
//   directory on the way missing or no directory, 75 the path is a directory
//   or anything else that is no regular file (a pipe, a device, a socket),
//   57 I/O error.
// - CreateBeside and writing: 76 the directory is missing, 70 no permission
//   or a read-only file system, 61 no room, 57 I/O error, 67 anything else.
// - Rename: 70, 61, 57 as above, 75 the target is a directory.
// - Any of them, on a path: 53 links that go round, 75 a link the host's rule
//   for shared folders does not follow, 71 no medium in the drive, 72 a
//   medium it cannot read.
// - The printer: 68 no such device, 24 not ready, 27 out of paper, 25 write
//   fault, 57 anything else.
class Devices {
 public:
  virtual ~Devices() = default;

  virtual FileFacts Examine(const std::string& path) = 0;
  // The names in a directory, without "." and "..".
  virtual Fault ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
  // A regular file, open for reading. Anything else is refused at once,
  // before a byte is read and without waiting for a writer or a device.
  virtual Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) = 0;
  // A new file, under a name nobody uses, in the directory where `beside`
  // is or would be (where it leads, for a symbolic link); its path comes back
  // in `path`. The file may get that name only once it is finished, and the
  // writer tells it there then (so `path` must outlive the writer): until
  // it has a name, and for good where the host writes the old file itself
  // over in place, `path` is empty.
  virtual Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) = 0;
  // Puts a file in the place of another, replacing it; for a symbolic link,
  // in the place of the file it leads to, and the link stays. An empty
  // `from` (a file written in place) is already there.
  virtual Fault Rename(const std::string& from, const std::string& to) = 0;
  // Takes away the new file of a save that failed, by the `path` that
  // CreateBeside gave: nothing when that is empty. No other file is removed.
  virtual Fault Remove(const std::string& path) = 0;

  // The first parallel port, opened at the first character printed.
  virtual Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) = 0;
};

}  // namespace plinar
