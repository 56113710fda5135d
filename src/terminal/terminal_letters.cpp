#include "terminal/terminal_letters.h"

#include <string_view>

#include "codepage/cp437.h"

namespace plinar {
namespace {

struct LookAlike {
  char32_t letter;
  char ascii;
};

constexpr LookAlike kLookAlikes[] = {
    {U'á', 'a'}, {U'é', 'e'}, {U'í', 'i'}, {U'ó', 'o'}, {U'ú', 'u'}, {U'ü', 'u'}, {U'ñ', 'n'}, {U'É', 'E'},
    {U'Ü', 'U'}, {U'Ñ', 'N'}, {U'º', 'o'}, {U'ª', 'a'}, {U'¿', '?'}, {U'¡', '!'}, {U'±', '+'},
};

char AsciiLookAlike(char32_t letter) {
  for (const LookAlike& l : kLookAlikes)
    if (l.letter == letter) return l.ascii;
  // A letter without an entry still puts out one character, so the columns after it stay aligned.
  return '?';
}

// The letters of ISO-8859-1 whose places ISO-8859-15 gives to others.
constexpr std::u32string_view kNotInLatin9 = U"\u00A4\u00A6\u00A8\u00B4\u00B8\u00BC\u00BD\u00BE";

bool InEncoding(char32_t letter, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return true;
    case TextEncoding::Latin1: return letter < 0x100;
    case TextEncoding::Latin9: return letter < 0x100 && kNotInLatin9.find(letter) == std::u32string_view::npos;
    case TextEncoding::Ascii: return letter < 0x80;
  }
  return false;
}

}  // namespace

void AppendTerminalLetter(std::string& out, unsigned char byte, TextEncoding encoding) {
  const char32_t letter = Cp437ToUnicode(byte);
  // Tested before the encoding, since InEncoding accepts control codes in every encoding.
  if (letter < 0x20 || letter == 0x7F) {
    out += '?';  // a control code would act on the terminal instead of showing
  } else if (!InEncoding(letter, encoding)) {
    out += AsciiLookAlike(letter);
  } else if (encoding == TextEncoding::Utf8) {
    AppendUtf8(out, letter);
  } else {
    // Latin-1 codes equal Unicode's below 0x100, and the eight places where Latin-9 differs were
    // turned away above.
    out += static_cast<char>(letter);
  }
}

}  // namespace plinar
