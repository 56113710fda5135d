// The files and the printer of the page's run: the data files in a folder of
// the program's file system (in the browser, the page's persistent storage),
// and the printer as a file in that folder, each listing appended to it.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "console/devices.h"

namespace plinar {

class PageDevices : public Devices {
 public:
  // printer_file: where the listings go; saved: told after each file saved
  // or listing printed, so that the storage keeps them.
  PageDevices(std::string printer_file, std::function<void()> saved)
      : printer_file_(std::move(printer_file)), saved_(std::move(saved)) {}

  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) override;
  Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;

 private:
  std::string printer_file_;
  std::function<void()> saved_;
};

}  // namespace plinar
