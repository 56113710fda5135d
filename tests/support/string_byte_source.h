// Bytes from strings, as a pipe or a typist would send them: the bytes of one
// chunk arrive together; between two chunks the typist pauses.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/byte_source.h"

namespace plinar::testing {

class StringByteSource : public ByteSource {
 public:
  // One chunk: everything has arrived, so a wait with a time limit never
  // times out before the end (a trailing lone Esc is still the Esc key).
  explicit StringByteSource(std::string bytes);
  // At the end of a chunk a wait with a time limit times out (the pause); a
  // wait without one goes on with the next chunk. After the last: kEndOfInput.
  explicit StringByteSource(std::vector<std::string> chunks);

  int Next(int timeout_ms) override;
  // Drops the rest of the current chunk: what had arrived before the pause.
  void Discard() override;
  // From the current chunk: what has arrived.
  std::string_view TakeArrivedText(std::size_t most) override;

 private:
  std::vector<std::string> chunks_;
  std::size_t chunk_ = 0;
  std::size_t next_ = 0;
};

}  // namespace plinar::testing
