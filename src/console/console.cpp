#include "console/console.h"

namespace plinar {

Console::Console(Keyboard& k, Display& d, Devices& v, bool i) : keyboard(k), display(d), devices(v), interactive(i) {
  screen.SetListener(&display);
}

Key NextKey(Console& console) {
  if (console.mode == ScreenMode::Graphics) {
    console.display.ShowPicture(console.picture);
  } else {
    console.display.Show(console.screen);
  }
  return console.keyboard.NextKey();
}

void Beep(Console& console) { console.display.Bell(); }

void ClearScreen(Console& console) {
  if (console.mode == ScreenMode::Graphics) {
    console.picture.Clear();
    console.display.OnClear();  // a text stream marks it as any clearing
  } else {
    console.screen.Clear();
  }
}

void EnterTextMode(Console& console) {
  // Entering the mode is no clearing of the user's: a text stream hears nothing.
  const bool muted = console.screen.Muted();
  console.screen.SetMuted(true);
  console.screen.Clear();
  console.screen.SetMuted(muted);
}

void EnterGraphicsMode(Console& console) {
  console.mode = ScreenMode::Graphics;
  console.picture.Clear();
  console.pen = PenPosition{};
}

// Unlike the silent entry at start-up, the text screen that comes back from
// the picture is a clearing the user sees.
void LeaveGraphicsMode(Console& console) {
  ReturnToTextScreen(console);
  console.screen.Clear();
}

void ReturnToTextScreen(Console& console) {
  if (console.mode != ScreenMode::Graphics) return;
  console.mode = ScreenMode::Text;
  console.display.LeavePicture();
}

}  // namespace plinar
