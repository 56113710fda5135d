/*
 * Ties the screen model to the display and keyboard; both key waits present their picture or text
 * first and pass the key through BreakOnKey.
 */
#include "console/console.h"

#include "console/break_key.h"

namespace plinar {

Console::Console(Keyboard& k, Display& d, Devices& v, bool i) : keyboard(k), display(d), devices(v), interactive(i) {
  screen.SetListener(display.ChangeLog());
}

Key NextKey(Console& console) {
  // Must come before the wait, or the user would be asked for a key with the latest output still
  // unshown.
  console.display.Show(console.screen);
  return BreakOnKey(console.keyboard.NextKey());
}

Key NextKey(Console& console, const Bitmap& picture) {
  ShowPicture(console, picture);
  return BreakOnKey(console.keyboard.NextKey());
}

void ShowPicture(Console& console, const Bitmap& picture) { console.display.ShowPicture(picture); }

void LeavePicture(Console& console) { console.display.LeavePicture(); }

void Beep(Console& console) { console.display.Bell(); }

void ClearScreen(Console& console) { console.screen.Clear(); }

// Entering the mode is no clearing of the user's: a text stream hears nothing.
void EnterTextMode(Console& console) { console.screen.Reset(); }

}  // namespace plinar
