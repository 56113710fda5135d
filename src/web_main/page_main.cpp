// The program in a web page: the keys from the page's terminal, the screen
// painted into it, the files in the page's persistent storage (the current
// directory, mounted and filled by the page before the run starts), the
// picture shown kept as a PNG file for the page to offer.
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
  PageBytes bytes([] { PageWrite("\a"); }, [&display] { display.ShowDeferred(); });
  ByteSourceKeyboard keyboard(bytes, TextEncoding::Utf8, PageSleep);
  display.PaintWhenIdle([&keyboard] { return keyboard.KeyWaiting(); });
  display.KeepPicture([](const Bitmap* picture) {
    PageKeepPicture(picture ? PngImage(ScalePicture(*picture, Bitmap::kWidth, Bitmap::kHeight)) : std::string());
  });
  PageDevices devices("IMPRESOR.TXT", PageSaveFiles);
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
