// The program's texts are written in UTF-8 in the source and live on the
// console as code page 437 bytes, as on the PC text screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plinar {

// The length of the text's leading ASCII, the same bytes in code page 437:
// eight bytes at a time. The program's texts are short and nearly all ASCII.
inline std::size_t AsciiPrefix(std::string_view bytes) {
  std::size_t n = 0;
  for (std::uint64_t eight; n + sizeof eight <= bytes.size(); n += sizeof eight) {
    std::memcpy(&eight, bytes.data() + n, sizeof eight);
    if ((eight & 0x8080808080808080u) != 0) break;
  }
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
  return n;
}

// Whether the text is all ASCII: its eight-byte words together, the last
// one ending with the text and overlapping the one before, so that no byte
// is looked at alone unless the text is shorter than a word.
inline bool IsAscii(std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size < sizeof(std::uint64_t)) {
    unsigned char any = 0;
    for (const char b : bytes) any |= static_cast<unsigned char>(b);
    return any < 0x80;
  }
  std::uint64_t any = 0;
  for (std::size_t n = 0; n + sizeof any <= size; n += sizeof any) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + n, sizeof eight);
    any |= eight;
  }
  std::uint64_t last;
  std::memcpy(&last, bytes.data() + size - sizeof last, sizeof last);
  return ((any | last) & 0x8080808080808080u) == 0;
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

// Appends the UTF-8 form of code page 437 bytes. The ASCII bytes stand for
// themselves, and they are nearly all the program writes: a run of them goes
// at once, without a look-up.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

// Code page 437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace plinar
