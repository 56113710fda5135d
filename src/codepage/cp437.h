// The program's texts are written in UTF-8 in the source and live on the
// console as code page 437 bytes, as on the PC text screen.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace plinar {

// The length of the text's leading ASCII, the same bytes in code page 437.
inline std::size_t AsciiPrefix(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
  return n;
}

// Whether the text is all ASCII.
inline bool IsAscii(std::string_view bytes) { return AsciiPrefix(bytes) == bytes.size(); }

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
