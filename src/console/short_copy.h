// Copying the short pieces of text the program writes: a prompt, a typed
// line, a number. They are nearly all under 32 bytes, for which a call to the
// library's copy costs more than the copy itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plinar {

namespace short_copy_detail {

// A piece of a fixed size, in one load and one store.
template <typename Word>
inline void CopyEnds(char* to, const char* from, std::size_t n) {
  // The first and the last word, overlapping when n is below twice a word.
  Word first;
  Word last;
  std::memcpy(&first, from, sizeof first);
  std::memcpy(&last, from + n - sizeof last, sizeof last);
  std::memcpy(to, &first, sizeof first);
  std::memcpy(to + n - sizeof last, &last, sizeof last);
}

}  // namespace short_copy_detail

// The longest piece CopyShort copies without a call.
constexpr std::size_t kShortCopy = 32;

// The n bytes at from to to; the two do not overlap.
inline void CopyShort(char* to, const char* from, std::size_t n) {
  using namespace short_copy_detail;
  if (n > kShortCopy) {
    std::memcpy(to, from, n);
  } else if (n > 16) {
    CopyEnds<std::uint64_t>(to, from, 16);
    CopyEnds<std::uint64_t>(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    CopyEnds<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    CopyEnds<std::uint32_t>(to, from, n);
  } else if (n > 0) {
    // One to three bytes: the first, the middle and the last cover them.
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace plinar
