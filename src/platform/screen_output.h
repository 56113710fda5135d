// Standard output as the screen's bytes reach it. A text stream's bytes are
// held back until the program is about to wait for a key (or much is held),
// so a whole dialogue goes out in a few writes and a program at the other end
// of a pipe still sees each prompt before this one waits; a terminal's frames
// go out at once. A write that fails for good (a closed pipe, no room, an I/O
// error, a descriptor closed from the start) marks the screen as gone.
#pragma once
#include <string_view>

#include "console/text_buffer.h"

namespace plinar {

class ScreenOutput {
 public:
  explicit ScreenOutput(int fd);
  ScreenOutput(const ScreenOutput&) = delete;
  ScreenOutput& operator=(const ScreenOutput&) = delete;

  int Fd() const { return fd_; }
  void Hold(std::string_view bytes);
  // What is held, then the bytes, now.
  void Write(std::string_view bytes);
  void Flush();
  bool Gone() const { return gone_; }

 private:
  int fd_;
  TextBuffer held_;
  bool gone_ = false;
};

}  // namespace plinar
