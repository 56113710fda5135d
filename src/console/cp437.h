// The program's texts are written in UTF-8 in the source and live on the
// console as code page 437 bytes, as on the PC text screen.
#pragma once
#include <string>
#include <string_view>

namespace plinar {

// Whether the text is all ASCII, the same bytes in code page 437: the whole
// text at a time, in a loop without an early exit. The program's texts are
// nearly all ASCII.
inline bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (const char b : bytes) any |= static_cast<unsigned char>(b);
  return any < 0x80;
}

// UTF-8 text to code page 437 bytes; characters the code page lacks become
// '?', and so does each piece of the text that is not UTF-8.
std::string ToCodePage437(std::string_view utf8);

// The Unicode letter shown for a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);

// The code page 437 byte of a Unicode letter, or 0 when the page lacks it.
unsigned char UnicodeToCp437(char32_t letter);

// Appends the UTF-8 form of a letter.
void AppendUtf8(std::string& out, char32_t letter);

// Appends the UTF-8 form of a code page 437 byte. The printable ASCII bytes
// stand for themselves, and they are nearly all the program writes: they
// take no look-up.
inline void AppendCp437AsUtf8(std::string& out, unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
  } else {
    AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

// Code page 437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace plinar
