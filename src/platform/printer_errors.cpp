/*
 * Maps two kinds of host failure, an errno value and a spooler's wait status with its output, to
 * the program's error codes, keeping no state.
 */
#include "platform/printer_errors.h"

#include <sys/wait.h>

#include <cerrno>
#include <string>

namespace plinar {
namespace {

bool Mentions(std::string_view said, std::string_view words) {
  std::string lower(said);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find(words) != std::string::npos;
}

}  // namespace

ErrorCode PrinterError(int error) {
  switch (error) {
    case EBUSY: case EAGAIN: case ETIMEDOUT: return ErrorCode::DeviceTimeout;
    case ENOSPC: return ErrorCode::OutOfPaper;  // what the parallel-port driver reports
    case EIO: return ErrorCode::DeviceFault;
    case ENODEV: case ENXIO: case ENOENT: return ErrorCode::DeviceUnavailable;
    default: return ErrorCode::DeviceIoError;
  }
}

Fault SpoolerJobFault(int wait_status, std::string_view said) {
  if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) return {};
  // The words count only after a normal exit: status 1 with "does not exist" gives
  // DeviceUnavailable, while a job killed by a signal gives DeviceIoError whatever it said.
  if (WIFEXITED(wait_status) && (Mentions(said, "destination") || Mentions(said, "does not exist")))
    return ErrorCode::DeviceUnavailable;
  return ErrorCode::DeviceIoError;
}

}  // namespace plinar
