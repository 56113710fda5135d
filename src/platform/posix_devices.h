// The files and the printer of the host system.
#pragma once
#include <string>

#include "console/devices.h"
#include "platform/posix_printer.h"

namespace plinar {

class PosixDevices : public Devices {
 public:
  explicit PosixDevices(PrinterRoute route, PrinterWaits waits = {}) : route_(std::move(route)), waits_(waits) {}

  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) override;
  // Where the file system offers unnamed files, nothing stands at path until the writer's Finish
  // succeeds, so Rename must come after it.
  Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;

 private:
  // The next name to try for a new file beside `target`.
  std::string TemporaryName(const std::string& target);

  PrinterRoute route_;
  PrinterWaits waits_;
  unsigned serial_ = 0;  // of the names this run has tried
};

}  // namespace plinar
