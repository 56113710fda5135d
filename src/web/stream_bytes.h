// The bytes of a redirected standard input (a file, or a pipe that a script
// writes): read as they come, each wait as long as the next byte takes.
#pragma once

#include "terminal/byte_source.h"

namespace plinar {

class StreamBytes : public ByteSource {
 public:
  explicit StreamBytes(int fd) : fd_(fd) {}
  int Next(int timeout_ms) override;
  // What a redirected input holds is what was typed, all of it kept.
  void Discard() override {}

 private:
  int fd_;
  unsigned char buffer_[4096];
  long next_ = 0;
  long size_ = 0;
  bool ended_ = false;
};

}  // namespace plinar
