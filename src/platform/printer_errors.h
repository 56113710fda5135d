// What the host's answers mean for the printer: the one translation of a
// device's errors and of a print job's end into the program's errors.
#pragma once
#include <string_view>

#include "console/devices.h"

namespace plinar {

// The error of a device write or open that the host refused with errno.
ErrorCode PrinterError(int error);

// The end of a print job: the spooler's wait status (as waitpid gives it)
// and the start of what it said. A spooler that says it has no destination
// is no printer at all.
Fault SpoolerJobFault(int wait_status, std::string_view said);

}  // namespace plinar
