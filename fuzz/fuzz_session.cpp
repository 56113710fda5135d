// Fuzzes whole runs of the program: the input is the keys typed, decoded as
// the bytes of a pipe would be. The end of the keys ends the run as Ctrl+C
// does, so every run ends; the sanitizers catch what goes wrong on the way.
// The files and the printer of a run are the in-memory ones of the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "scripted_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string keys(reinterpret_cast<const char*>(data), size);
  plinar::testing::ScriptedRun run(std::move(keys), /*record_waits=*/false);
  run.Play();
  return 0;
}
