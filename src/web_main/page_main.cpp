// The program in a web page: the keys from the page's terminal, the screen
// painted into it, the files in the page's persistent storage (the current
// directory, mounted and filled by the page before the run starts).
#include "app/run_program.h"
#include "web/page_bridge.h"
#include "web/page_devices.h"
#include "web/page_display.h"
#include "web/page_keys.h"

int main() {
  using namespace plinar;
  PageDisplay display(PageWrite, PageCellSize);
  PageBytes bytes([] { PageWrite("\a"); });
  PageKeyboard keyboard(bytes, PageSleep);
  PageDevices devices("IMPRESOR.TXT", PageSaveFiles);
  Run run(keyboard, display, devices, true);
  try {
    RunProgram(run);
  } catch (...) {
    // RunProgram reports every failure itself.
  }
  display.Show(run.console.screen);
  PageRunEnded();
  return 0;
}
