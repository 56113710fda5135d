// The program in a web page: the keys from the page's terminal, the screen
// painted into it, the files in a folder of its own (the current directory,
// filled by the page from the browser's storage before the run starts, each
// file saved kept there before the save is done), the picture shown kept as
// a PNG file for the page to offer.
#include <string>

#include "app/run_program.h"
#include "terminal/byte_source_keyboard.h"
#include "terminal/png_image.h"
#include "web/page_bridge.h"
#include "web/page_devices.h"
#include "web/page_display.h"
#include "web/page_keys.h"

int main() {
  using namespace plinar;
  PageDisplay display(PageWrite, PageCellSize);
  // The screen is painted when the program is about to wait for a key, as
  // on a terminal.
  PageBytes bytes([] { PageWrite("\a"); }, [&display] { display.ShowDeferred(); });
  ByteSourceKeyboard keyboard(bytes, TextEncoding::Utf8, PageSleep);
  display.KeepPicture([](const Bitmap* picture) {
    PageKeepPicture(picture ? PngImage(ScalePicture(*picture, Bitmap::kWidth, Bitmap::kHeight)) : std::string());
  });
  // That folder is the whole disk of the run.
  PageDevices devices("/plinar", "IMPRESOR.TXT", PageKeepFile);
  Run run(keyboard, display, devices, true);
  try {
    RunProgram(run);
  } catch (...) {
    // RunProgram reports every failure itself.
  }
  display.Show(run.console.screen);
  display.ShowDeferred();
  PageRunEnded();
  return 0;
}
