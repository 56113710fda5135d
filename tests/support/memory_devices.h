// A model of files and a printer in memory, for the tests.
#pragma once

#include "console/devices.h"

namespace plinar::testing {

class MemoryDevices : public Devices {
 public:
  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault ReadFile(const std::string& path, std::string& contents) override;
  Fault CreateFile(const std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;
};

}  // namespace plinar::testing
