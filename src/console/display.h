// What presents the screen: a real terminal redraws the cells that changed,
// a redirected text stream follows the screen events, tests read the model.
#pragma once

#include <string_view>

#include "console/bitmap.h"
#include "console/screen.h"

namespace plinar {

class Display : public ScreenEvents {
 public:
  void OnChar(unsigned char) override {}
  void OnNewRow() override {}
  void OnClear() override {}
  // The screen as it stands; called before every wait for a key.
  virtual void Show(const Screen&) {}
  virtual void Bell() {}
  // In graphics mode, the finished picture in place of the text screen;
  // called before every wait for a key while the picture is up.
  virtual void ShowPicture(const Bitmap&) {}
  // Back from the picture to the text screen.
  virtual void LeavePicture() {}
  // The line being typed (code page 437), after each key and once more,
  // finished, at Enter or Ctrl+C. A display that cannot show the edited row
  // but can echo the typing as it comes echoes it and returns true: the
  // screen's listener then does not hear the finished line again. The others
  // return false and hear the line only when it is finished.
  virtual bool EchoTyping(std::string_view /*line*/, bool /*finished*/) { return false; }
};

}  // namespace plinar
