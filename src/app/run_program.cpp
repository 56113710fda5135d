#include "app/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "app/main_menu.h"
#include "console/fatal_report.h"

namespace plinar {
namespace {

// An exception that no routine throws on purpose still ends the run through
// the report rather than with a message of the runtime. Under fuzzing it is a
// fault of the program's own logic, and the run fails so that it is found.
void ReportUnforeseen(Run& run, ErrorCode code, const char* what) {
  WriteFatalReport(run.console, code, Place::RunUnforeseen);
#ifdef PLINAR_FUZZING
  std::fprintf(stderr, "plinar: unforeseen exception: %s\n", what);
  std::abort();
#else
  static_cast<void>(what);
#endif
}

}  // namespace

void RunProgram(Run& run) {
  try {
    StartUp(run);
  } catch (const FatalErrorSignal& error) {
    WriteFatalReport(run.console, error.code, error.place);
  } catch (const BreakSignal&) {
    WriteBreakReport(run.console);
  } catch (const std::bad_alloc& error) {
    ReportUnforeseen(run, ErrorCode::OutOfMemory, error.what());
  } catch (const std::exception& error) {
    ReportUnforeseen(run, ErrorCode::DeviceIoError, error.what());
  } catch (...) {
    ReportUnforeseen(run, ErrorCode::DeviceIoError, "not a standard exception");
  }
  run.console.display.Show(run.console.screen);
}

}  // namespace plinar
