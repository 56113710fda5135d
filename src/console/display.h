// What presents the console: a real terminal redraws the cells that changed,
// a redirected text stream writes what the screen was told, tests read the
// model. Every presenter implements each operation; the console's routines
// are the only callers.
#pragma once

#include "console/bitmap.h"
#include "console/screen.h"

namespace plinar {

class Display {
 public:
  virtual ~Display() = default;

  // The text screen as it stands; called before every wait for a key. While
  // a picture is up, the text (a failure's report) is written over it.
  virtual void Show(const Screen& screen) = 0;
  // The bell, rung with whatever is shown next.
  virtual void Bell() = 0;
  // A finished picture in place of the text screen, until LeavePicture;
  // called before the wait for a key with the picture shown, and when a
  // failure ends the run while the picture is being drawn.
  virtual void ShowPicture(const Bitmap& picture) = 0;
  // Takes the picture away, back to the text screen; nothing when no picture
  // is up.
  virtual void LeavePicture() = 0;
  // The log of the screen's changes that a display keeps of its own, for the
  // screen to tell them to as they happen (a clearing of the picture too):
  // a text stream, which cannot go back over what it wrote, needs every
  // character in its order. None for a display that reads the screen at Show.
  virtual ScreenEvents* ChangeLog() { return nullptr; }
};

}  // namespace plinar
