// The printer of the host system: the first parallel port of the PC is, on
// today's machines, whichever of these the user has: a file or device named
// for it, the parallel-port device, or the print spooler.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "console/devices.h"
#include "platform/break_watch.h"

namespace plinar {

// Where the printer's output goes.
struct PrinterRoute {
  std::string file;     // opened for appending; empty when none is named
  std::string device;   // opened for writing when it exists
  std::string spooler;  // the print command, looked up on PATH; one job a listing
};

// PLINAR_PRINTER when it is set and not empty, /dev/lp0, lp.
PrinterRoute PrinterRouteFromEnvironment();

// How long the printer may keep the run waiting: a device that takes no byte
// for this long, or a spooler that has not ended this long after it was
// given the listing, is a printer not ready ("Device timeout"). Ctrl+C
// typed meanwhile breaks the run as at a prompt.
constexpr std::chrono::milliseconds kPrinterPatience{30'000};

struct PrinterWaits {
  std::chrono::milliseconds patience = kPrinterPatience;
  BreakWatch* keys = nullptr;  // none: only the deadline ends a wait
};

// The port of the route: the file or device opened, or the spooler ready to
// take each listing as a job. Its Write and EndListing come back broken when
// Ctrl+C breaks a wait.
Fault OpenPrinterPort(const PrinterRoute& route, const PrinterWaits& waits, std::unique_ptr<PrinterPort>& port);

}  // namespace plinar
