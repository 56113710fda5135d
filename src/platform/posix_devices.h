// The files and the printer of the host system.
#pragma once
#include <string>

#include "console/devices.h"

namespace plinar {

// Where the printer's output goes. The first parallel port of the PC is, on
// today's machines, whichever of these the user has: a file or device named
// for it, the parallel-port device, or the print spooler.
struct PrinterRoute {
  std::string file;     // opened for appending; empty when none is named
  std::string device;   // opened for writing when it exists
  std::string spooler;  // the print command, looked up on PATH; one job a listing
};

// PLINAR_PRINTER when it is set and not empty, /dev/lp0, lp.
PrinterRoute PrinterRouteFromEnvironment();

class PosixDevices : public Devices {
 public:
  PosixDevices() : PosixDevices(PrinterRouteFromEnvironment()) {}
  explicit PosixDevices(PrinterRoute route) : route_(std::move(route)) {}

  FileFacts Examine(const std::string& path) override;
  Fault ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  Fault OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) override;
  Fault CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) override;
  Fault Rename(const std::string& from, const std::string& to) override;
  Fault Remove(const std::string& path) override;
  Fault OpenPrinter(std::unique_ptr<PrinterPort>& port) override;

 private:
  PrinterRoute route_;
};

}  // namespace plinar
