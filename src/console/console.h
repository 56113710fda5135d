// The console of the run: the screen model, its channel, the keyboard and
// whatever presents the screen.
#pragma once

#include "console/channel.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace plinar {

struct Console {
  Console(Keyboard& keyboard, Display& display, bool interactive);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen screen;
  ScreenChannel channel{screen};
  Keyboard& keyboard;
  Display& display;
  // Keyboard and screen are both the user's own (neither is redirected).
  bool interactive;
};

// Shows the screen, then blocks for the next key (the PC polled the keyboard;
// here the wait never spins).
Key WaitKey(Console& console);
void Beep(Console& console);
void ClearScreen(Console& console);
// The text screen of 80 columns, cleared.
void EnterTextMode(Console& console);

}  // namespace plinar
