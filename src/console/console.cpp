#include "console/console.h"

namespace plinar {

Console::Console(Keyboard& k, Display& d, bool i) : keyboard(k), display(d), interactive(i) {
  screen.SetListener(&display);
}

Key WaitKey(Console& console) {
  console.display.Show(console.screen);
  return console.keyboard.WaitKey();
}

void Beep(Console& console) { console.display.Bell(); }

void ClearScreen(Console& console) { console.screen.Clear(); }

void EnterTextMode(Console& console) {
  // Entering the mode is no clearing of the user's: a text stream hears nothing.
  const bool muted = console.screen.Muted();
  console.screen.SetMuted(true);
  console.screen.Clear();
  console.screen.SetMuted(muted);
}

}  // namespace plinar
