/*
 * Turns one input into a run that is set up but not yet played: any failure is placed in the run's
 * devices first, and the caller then calls Play.
 */
#include "session_input.h"

#include <string>

#include "memory_devices.h"

namespace plinar::testing {
namespace {

constexpr unsigned char kSetUp = 0xFF;

// The order is part of the input's meaning: value n picks entry n - 1, so moving an entry changes
// what existing inputs do.
constexpr MemoryDevices::Operation kOperations[] = {
    MemoryDevices::Operation::Read,        MemoryDevices::Operation::Create,
    MemoryDevices::Operation::Write,       MemoryDevices::Operation::Finish,
    MemoryDevices::Operation::Rename,      MemoryDevices::Operation::PrinterOpen,
    MemoryDevices::Operation::PrinterWrite, MemoryDevices::Operation::PrinterEndListing,
    MemoryDevices::Operation::Open,
};

constexpr ErrorCode kErrors[] = {
    ErrorCode::DiskFull,        ErrorCode::DeviceIoError,     ErrorCode::PermissionDenied,
    ErrorCode::TooManyFiles,    ErrorCode::PathNotFound,      ErrorCode::DeviceTimeout,
    ErrorCode::OutOfPaper,      ErrorCode::DeviceFault,       ErrorCode::DeviceUnavailable,
    ErrorCode::DiskMediaError,
};

template <typename T, std::size_t n>
constexpr std::size_t Count(const T (&)[n]) {
  return n;
}

}  // namespace

std::unique_ptr<ScriptedRun> SessionRun(std::string_view input, bool record_waits) {
  // Under four bytes everything is keys, even after 0xFF, which keeps the reads below in bounds.
  // Without the cast a signed char would never equal 0xFF.
  if (input.size() < 4 || static_cast<unsigned char>(input[0]) != kSetUp)
    return std::make_unique<ScriptedRun>(std::string(input), record_waits);
  const auto flags = static_cast<unsigned char>(input[1]);
  const auto error = static_cast<unsigned char>(input[2]);
  const auto after = static_cast<unsigned char>(input[3]);
  auto run = std::make_unique<ScriptedRun>(std::string(input.substr(4)), record_waits, (flags & 1) != 0);
  // Flags 0x0D give 6 % 10 = 6, PrinterOpen; 0x14 gives 10 % 10 = 0, no failure.
  const std::size_t operation = (flags >> 1) % (Count(kOperations) + 1);
  if (operation != 0) run->devices().Fail(kOperations[operation - 1], kErrors[error % Count(kErrors)], after);
  return run;
}

}  // namespace plinar::testing
