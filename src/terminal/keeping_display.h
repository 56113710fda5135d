// A display that hands each picture it shows to a keeper as well (to be
// written to a file, say), once for each time the picture comes up.
#pragma once
#include <functional>
#include <utility>

#include "console/bitmap.h"
#include "console/display.h"

namespace plinar {

class KeepingDisplay : public Display {
 public:
  using Keeper = std::function<void(const Bitmap&)>;
  KeepingDisplay(Display& shown, Keeper keep) : shown_(shown), keep_(std::move(keep)) {}

  void Show(const Screen& screen) override { shown_.Show(screen); }
  void Bell() override { shown_.Bell(); }
  // The picture is shown first: a keeper that is slow or fails never holds
  // up the screen. Shown again while it is up (the wait for a failure's
  // key), it is not kept again.
  void ShowPicture(const Bitmap& picture) override {
    shown_.ShowPicture(picture);
    if (up_ && picture.bits == kept_.bits) return;
    up_ = true;
    kept_ = picture;
    keep_(picture);
  }
  void LeavePicture() override {
    up_ = false;
    shown_.LeavePicture();
  }
  // The screen tells its changes to the shown display's own log.
  ScreenEvents* ChangeLog() override { return shown_.ChangeLog(); }

 private:
  Display& shown_;
  Keeper keep_;
  bool up_ = false;
  Bitmap kept_;
};

}  // namespace plinar
