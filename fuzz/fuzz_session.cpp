// Fuzzes whole runs of the program: the input is the keys typed, decoded as
// the bytes of a pipe would be, after an optional set-up of the run (at the
// user's own keyboard, a file or printer operation that fails; see
// session_input.h). The end of the keys ends the run as Ctrl+C does, so
// every run ends; the sanitizers catch what goes wrong on the way.
//
// A run may save and load data files and print: the target works in a
// scratch directory of its own, made when it starts and removed when it ends,
// so that whatever a run writes lands there. Give it inputs and corpus
// directories by absolute path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "session_input.h"

namespace {
std::string scratch;
void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

// With -jobs or -workers this process only starts and watches the workers,
// which run the inputs, each in a scratch directory of its own; it stays
// where it was started, which is where the workers' logs are written.
bool Supervises(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("-jobs=") || arg.starts_with("-workers=")) return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (Supervises(*argc, *argv)) return 0;
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/plinar-fuzz-session.XXXXXX";
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    std::perror("fuzz_session: scratch directory");
    std::abort();
  }
  scratch = dir;
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  plinar::testing::SessionRun(input, /*record_waits=*/false)->Play();
  return 0;
}
