#include <new>

#include "app/run_program.h"

#include "app/main_menu.h"
#include "console/fatal_report.h"

namespace plinar {

void RunProgram(Run& run) {
  try {
    StartUp(run);
  } catch (const FatalErrorSignal& error) {
    WriteFatalReport(run.console, error.code, error.place);
  } catch (const BreakSignal&) {
    WriteBreakReport(run.console);
  } catch (const std::bad_alloc&) {
    WriteFatalReport(run.console, ErrorCode::OutOfMemory, Place::RunUnforeseen);
  } catch (...) {
    // Nothing else is thrown by the routines; should it ever be, the run still
    // ends through the report rather than with a message of the runtime.
    WriteFatalReport(run.console, ErrorCode::DeviceIoError, Place::RunUnforeseen);
  }
  run.console.display.Show(run.console.screen);
}

}  // namespace plinar
