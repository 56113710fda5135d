// The console of the run: the screen model, its channel, the keyboard,
// whatever presents the screen, the files and the printer.
#pragma once
#include "console/bitmap.h"
#include "console/channel.h"
#include "console/devices.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/printer.h"
#include "console/screen.h"

namespace plinar {

struct Console {
  Console(Keyboard& keyboard, Display& display, Devices& devices, bool interactive);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen screen;
  ScreenChannel channel{screen};
  Keyboard& keyboard;
  Display& display;
  Devices& devices;
  PrinterSink printer_sink{devices};
  LineChannel printer{printer_sink, kPrinterWidth};
  // Keyboard and screen are both the user's own (neither is redirected).
  bool interactive;
};

// Shows the screen, then blocks for the next key (the PC polled the
// keyboard; here the wait never spins). Ctrl+C breaks the run.
Key NextKey(Console& console);
// Shows the finished picture in place of the text screen, then blocks for the
// next key. Ctrl+C breaks the run.
Key NextKey(Console& console, const Bitmap& picture);
// The picture as it stands, in place of the text screen: a failure's report is
// written over it.
void ShowPicture(Console& console, const Bitmap& picture);
// Takes a picture that is shown away, back to the text screen as it stands.
void LeavePicture(Console& console);
void Beep(Console& console);
// Clears the text screen.
void ClearScreen(Console& console);
// The text screen of 80 columns, cleared.
void EnterTextMode(Console& console);

}  // namespace plinar
