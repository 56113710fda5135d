// The bytes of a file descriptor: a terminal, a pipe or a file.
#pragma once
#include <cstddef>
#include <functional>

#include "terminal/key_decoder.h"

namespace plinar {

class FdByteSource : public ByteSource {
 public:
  // on_interrupt runs each time a signal breaks a wait (the window may have
  // been resized while the run waited for a key); then the wait goes on.
  FdByteSource(int fd, std::function<void()> on_interrupt);

  int Next(int timeout_ms) override;
  // Reads away what is readable now, without waiting.
  void Discard() override;

 private:
  bool Wait(int timeout_ms);

  int fd_;
  std::function<void()> on_interrupt_;
  unsigned char buffer_[256];
  std::size_t next_ = 0;
  std::size_t size_ = 0;
};

}  // namespace plinar
