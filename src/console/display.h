// What presents the console: a real terminal redraws the cells that changed,
// a redirected text stream follows the screen events, tests read the model.
// Every presenter implements each operation; the console's routines are the
// only callers.
#pragma once

#include <string_view>

#include "console/bitmap.h"
#include "console/screen.h"

namespace plinar {

class Display : public ScreenEvents {
 public:
  // From ScreenEvents, as the text screen changes: OnChar, OnNewRow, OnClear
  // (OnClear also when a picture is cleared while it is up).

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
  // The line being typed (code page 437), after each key and once more,
  // finished, at Enter or Ctrl+C. A display that cannot show the edited row
  // but can echo the typing as it comes echoes it and returns true: the
  // screen's listener then does not hear the finished line again. The others
  // return false and hear the line only when it is finished.
  virtual bool EchoTyping(std::string_view line, bool finished) = 0;
};

}  // namespace plinar
