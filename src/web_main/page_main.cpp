// The program in a web page: the keys from the page's terminal, the screen
// painted into it, the files in a folder of its own (the current directory,
// filled by the page from the browser's storage before the run starts, each
// file saved kept there before the save is done).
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
  // That folder is the whole disk of the run.
  PageDevices devices("/plinar", "IMPRESOR.TXT", PageKeepFile);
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
