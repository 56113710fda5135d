// Where the keyboard's bytes come from: a terminal, a pipe, a file or a
// test's script.
#pragma once
#include <cstddef>
#include <string_view>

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
  // Up to `most` bytes 0x20-0x7E that have already arrived, taken at once as
  // Next would give them; empty when the next byte is another one or has not
  // arrived, and for a source that cannot tell. The view holds until the
  // source is used again.
  virtual std::string_view TakeArrivedText(std::size_t /*most*/) { return {}; }
};

}  // namespace plinar
