// A model of files and a printer in memory, for the tests: directories and
// files by absolute path, the current directory /home/user, and faults injected
// into any operation.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/devices.h"

namespace plinar::testing {

class MemoryDevices : public Devices {
 public:
  enum class Operation { Open, Read, Create, Write, Finish, Rename, PrinterOpen, PrinterWrite, PrinterEndListing };

  MemoryDevices();

  // Paths as the program gives them: relative to /home/user unless absolute. The
  // directories on the way are made too.
  void AddDirectory(const std::string& path);
  void AddFile(const std::string& path, std::string contents, bool read_only = false);
  // The contents of a file, or nullptr when there is none.
  const std::string* File(const std::string& path) const;
  // A file read in pieces of this size (at most), as a host reads a file.
  static constexpr std::size_t kPiece = 4096;
  // The names in a directory, in byte order.
  std::vector<std::string> Entries(const std::string& path) const;

  // From now on the operation fails with the code. Write and PrinterWrite
  // first take `after` bytes more (a disk or paper that runs out part-way),
  // Read first gives `after` bytes more (a disk that fails part-way).
  void Fail(Operation operation, ErrorCode code, std::size_t after = 0);
  // From now on the printer's operation (PrinterWrite or PrinterEndListing)
  // comes back broken, as when Ctrl+C is typed while the printer keeps the run
  // waiting.
  void BreakPrinterWait(Operation operation) { broken_ = operation; }

  // What reached the printer, and how many listings were ended.
  const std::string& Printed() const { return printed_; }
  int ListingsEnded() const { return listings_ended_; }
  int PrinterOpens() const { return printer_opens_; }

  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) override;
  Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;

 private:
  struct Node {
    bool directory = false;
    bool read_only = false;
    std::string contents;
  };
  struct Injected {
    ErrorCode code;
    std::size_t after;
  };
  class Reader;
  class Writer;
  class Port;

  Fault Injection(Operation operation) const;
  // Appends to `to` what the injected fault of the operation lets through.
  Fault Append(Operation operation, std::string& to, std::string_view bytes);
  const Node* Find(const std::string& absolute) const;

  std::map<std::string, Node> nodes_;
  std::map<Operation, Injected> faults_;
  std::optional<Operation> broken_;
  std::string printed_;
  int listings_ended_ = 0;
  int printer_opens_ = 0;
  int temporaries_ = 0;
};

}  // namespace plinar::testing
