// The console of the run: the screen model, its channel, the keyboard,
// whatever presents the screen, the files and the printer.
#pragma once
#include <cstdint>

#include "console/bitmap.h"
#include "console/channel.h"
#include "console/devices.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/printer.h"
#include "console/screen.h"

namespace plinar {

enum class ScreenMode { Text, Graphics };

// The last point the graphics screen was handed, on the screen or off it.
struct PenPosition {
  std::int32_t x = 320;
  std::int32_t y = 100;
};

struct Console {
  Console(Keyboard& keyboard, Display& display, Devices& devices, bool interactive);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen screen;
  ScreenChannel channel{screen};
  Keyboard& keyboard;
  Display& display;
  Devices& devices;
  PrinterSink printerSink{devices};
  LineChannel printer{printerSink, kPrinterWidth};
  // The graphics screen replaces the text screen while the mode is Graphics.
  ScreenMode mode = ScreenMode::Text;
  Bitmap picture;
  PenPosition pen;
  // Keyboard and screen are both the user's own (neither is redirected).
  bool interactive;
};

// Shows the screen (or the picture in graphics mode), then blocks for the next
// key (the PC polled the keyboard; here the wait never spins).
Key NextKey(Console& console);
void Beep(Console& console);
// Clears the surface in use: the text screen, or the picture.
void ClearScreen(Console& console);
// The text screen of 80 columns, cleared.
void EnterTextMode(Console& console);
// The 640 x 200 picture, every pixel background, in place of the text screen;
// the pen at the centre.
void EnterGraphicsMode(Console& console);
// Back to the text screen, cleared.
void LeaveGraphicsMode(Console& console);
// Back to the text screen as it stands: the end of a run that failed while the
// picture was up, whose report was written over the picture.
void ReturnToTextScreen(Console& console);

}  // namespace plinar
