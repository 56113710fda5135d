// The program's texts are written in UTF-8 in the source and live on the
// console as code page 437 bytes, as on the PC text screen.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plinar {

// Which byte of a word, in their order in memory, is the first whose high
// bit is among the bits given (at least one).
inline std::size_t FirstHighByte(std::uint64_t high_bits) {
  const int bit = std::endian::native == std::endian::little ? std::countr_zero(high_bits) : std::countl_zero(high_bits);
  return static_cast<std::size_t>(bit) / 8;
}

// The length of the text's leading ASCII, the same bytes in code page 437:
// eight bytes at a time, the last word ending with the text (the bytes it
// shares with the word before are ASCII). The program's texts are short and
// nearly all ASCII.
inline std::size_t AsciiPrefix(std::string_view bytes) {
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const std::size_t size = bytes.size();
  std::uint64_t eight;
  if (size < sizeof eight) {
    std::size_t n = 0;
    while (n < size && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
    return n;
  }
  for (std::size_t n = 0; n + sizeof eight < size; n += sizeof eight) {
    std::memcpy(&eight, bytes.data() + n, sizeof eight);
    if ((eight & kHigh) != 0) return n + FirstHighByte(eight & kHigh);
  }
  std::memcpy(&eight, bytes.data() + size - sizeof eight, sizeof eight);
  return (eight & kHigh) == 0 ? size : size - sizeof eight + FirstHighByte(eight & kHigh);
}

// Whether the text is all ASCII: word by word, the last word ending with
// the text and overlapping the one before, so that no byte of a text of a
// word or more is looked at alone; a shorter one in two halves that overlap.
inline bool IsAscii(std::string_view bytes) {
  const std::size_t size = bytes.size();
  const char* const data = bytes.data();
  if (size >= sizeof(std::uint64_t)) {
    std::uint64_t eight;
    for (std::size_t n = 0; n + sizeof eight < size; n += sizeof eight) {
      std::memcpy(&eight, data + n, sizeof eight);
      if ((eight & 0x8080808080808080u) != 0) return false;
    }
    std::memcpy(&eight, data + size - sizeof eight, sizeof eight);
    return (eight & 0x8080808080808080u) == 0;
  }
  if (size >= sizeof(std::uint32_t)) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, data, sizeof first);
    std::memcpy(&last, data + size - sizeof last, sizeof last);
    return ((first | last) & 0x80808080u) == 0;
  }
  // Up to three bytes: the first, the middle and the last.
  return size == 0 || static_cast<unsigned char>(data[0] | data[size / 2] | data[size - 1]) < 0x80;
}

// UTF-8 text to code page 437 bytes; characters the code page lacks become
// '?', and so does each piece of the text that is not UTF-8.
std::string ToCodePage437(std::string_view utf8);
// The same into out, which has room for as many bytes as the text has: no
// letter and no piece of the text gives more bytes than it takes. Returns
// the number of bytes written.
std::size_t ToCodePage437(std::string_view utf8, char* out);

// The Unicode letter shown for a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);

// The code page 437 byte of a Unicode letter, or 0 when the page lacks it.
unsigned char UnicodeToCp437(char32_t letter);

// Appends the UTF-8 form of a letter.
void AppendUtf8(std::string& out, char32_t letter);

// The room the UTF-8 of so many code page 437 bytes is written in: no letter
// of the page takes more than three bytes, and each is written as a word of
// four.
constexpr std::size_t Utf8Room(std::size_t cp437_bytes) { return 3 * cp437_bytes + 1; }

// The UTF-8 form of code page 437 bytes into out, which has Utf8Room for them.
// The ASCII bytes stand for themselves, and they are nearly all the program
// writes: a run of them goes at once, without a look-up. Returns the number
// of bytes written.
std::size_t Cp437ToUtf8(std::string_view bytes, char* out);

// Appends the UTF-8 form of code page 437 bytes.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

// Code page 437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace plinar
