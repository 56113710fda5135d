// Fuzzes the printer's reading of the host's answers: any error number of a
// device, and any end of a print job with anything the spooler said. Each is
// one of the printer's errors; a job that ended well is no fault, whatever
// was said, and one that did not is always one.
//
// Input: 4 bytes of the host's error number, 4 of the job's wait status,
// then what the spooler said.
#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/printer_errors.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_printer_errors: %s\n", what);
  std::abort();
}

bool PrinterCode(plinar::ErrorCode code) {
  using plinar::ErrorCode;
  return code == ErrorCode::DeviceTimeout || code == ErrorCode::DeviceFault || code == ErrorCode::OutOfPaper ||
         code == ErrorCode::DeviceIoError || code == ErrorCode::DeviceUnavailable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plinar;
  if (size < 8) return 0;
  int error = 0, status = 0;
  std::memcpy(&error, data, 4);
  std::memcpy(&status, data + 4, 4);
  const std::string_view said(reinterpret_cast<const char*>(data + 8), size - 8);
  if (!PrinterCode(PrinterError(error))) Fail("a device error that is no printer error");
  const Fault job = SpoolerJobFault(status, said);
  const bool ended_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ended_well == job.has_value()) Fail("a job's fault that does not follow how it ended");
  if (job && !PrinterCode(*job)) Fail("a job's fault that is no printer error");
  return 0;
}
