// The picture of the graphics screen on a real terminal.
#pragma once

#include "console/bitmap.h"

namespace plinar {

class TtyPicture {
 public:
  explicit TtyPicture(int fd) : fd_(fd) {}
  void Show(const Bitmap& picture);
  // Takes the picture off the window again.
  void Leave();

 private:
  int fd_;
};

}  // namespace plinar
