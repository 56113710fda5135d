// Failures the program does not check beforehand end the run with the fatal
// error report. FatalError unwinds to the top of the run, which writes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace plinar {

enum class ErrorCode : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  FileNotFound = 53,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

std::string_view ErrorMessage(ErrorCode code);

// Where a failing operation stands, shown after " at address " as SSSS:OOOO;
// the table is runtime/error_places.def.
enum class Place : std::uint32_t {
#define PLINAR_PLACE(name, address) name = address,
#include "runtime/error_places.def"
#undef PLINAR_PLACE
};

namespace places {

inline constexpr Place kAll[] = {
#define PLINAR_PLACE(name, address) Place::name,
#include "runtime/error_places.def"
#undef PLINAR_PLACE
};

constexpr bool Ascend(std::span<const Place> table) {
  for (std::size_t k = 1; k < table.size(); ++k)
    if (!(table[k - 1] < table[k])) return false;
  return true;
}

static_assert(Ascend(kAll), "two error places share an address, or the place table is out of order");

}  // namespace places

// The signal that carries a fatal error to the top of the run.
struct FatalErrorSignal {
  ErrorCode code;
  Place place;
};

// Ctrl+C at a line input or a key wait: the run ends with "*Break*".
struct BreakSignal {};

[[noreturn]] void FatalError(ErrorCode code, Place place);

}  // namespace plinar
