// Fuzzes whole runs of the program: the input is the keys typed, decoded as
// the bytes of a pipe would be, after an optional set-up of the run (at the
// user's own keyboard, a file or printer operation that fails; see
// session_input.h). The end of the keys ends the run as Ctrl+C does, so
// every run ends; the sanitizers catch what goes wrong on the way. The files
// and the printer of a run are the in-memory ones of the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "session_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  plinar::testing::SessionRun(input, /*record_waits=*/false)->Play();
  return 0;
}
