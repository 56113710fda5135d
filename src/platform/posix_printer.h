// The printer of the host system: the first parallel port of the PC is, on
// today's machines, whichever of these the user has: a file or device named
// for it, the parallel-port device, or the print spooler.
#pragma once
#include <memory>
#include <string>

#include "console/devices.h"

namespace plinar {

// Where the printer's output goes.
struct PrinterRoute {
  std::string file;     // opened for appending; empty when none is named
  std::string device;   // opened for writing when it exists
  std::string spooler;  // the print command, looked up on PATH; one job a listing
};

// PLINAR_PRINTER when it is set and not empty, /dev/lp0, lp.
PrinterRoute PrinterRouteFromEnvironment();

// The port of the route: the file or device opened, or the spooler ready to
// take each listing as a job.
Fault OpenPrinterPort(const PrinterRoute& route, std::unique_ptr<PrinterPort>& port);

}  // namespace plinar
