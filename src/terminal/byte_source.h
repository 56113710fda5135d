// Where the keyboard's bytes come from: a terminal, a pipe, a file or a
// test's script.
#pragma once

namespace plinar {

class ByteSource {
 public:
  static constexpr int kTimeout = -1;
  static constexpr int kEndOfInput = -2;
  virtual ~ByteSource() = default;
  // The next byte (0-255); kTimeout when none came within timeout_ms
  // (a negative timeout waits for ever); kEndOfInput once the input has ended.
  virtual int Next(int timeout_ms) = 0;
  // Drops whatever has already arrived.
  virtual void Discard() = 0;
  // True when a byte has already arrived (or the input's end), so Next would
  // give it without waiting; false for a source that cannot tell.
  virtual bool Waiting() { return false; }
};

}  // namespace plinar
