// The program's texts between UTF-8 and code page 437, and the one reader of
// UTF-8 that both the texts and the typed letters go through.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codepage/cp437.h"
#include "codepage/utf8.h"

namespace plinar {
namespace {

TEST(CodePage437, EveryByteGoesToUtf8AndBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ToCodePage437(Cp437ToUtf8(byte)), byte) << "byte " << b;
  }
}

// Each byte gives the UTF-8 of its letter, alone and among runs of ASCII of
// every length up to past eight, which go at once.
TEST(CodePage437, EveryByteAppendsTheUtf8OfItsLetter) {
  std::string run, letters;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    std::string alone = "<";
    std::string letter = "<";
    AppendCp437AsUtf8(alone, std::string_view(&byte, 1));
    AppendUtf8(letter, Cp437ToUnicode(static_cast<unsigned char>(b)));
    EXPECT_EQ(alone, letter) << "byte " << b;
    const std::string ascii(static_cast<std::size_t>(b % 11), 'a');
    run += ascii + byte;
    letters += ascii + letter.substr(1);
  }
  std::string all = "<";
  AppendCp437AsUtf8(all, run);
  EXPECT_EQ(all, "<" + letters);
}

// A byte beyond ASCII is seen wherever it stands, in a text of every length
// up to past three words: alone, in the overlapping last word, among words.
TEST(CodePage437, ATextIsAsciiUntilOneByteIsNot) {
  for (std::size_t length = 0; length <= 26; ++length) {
    const std::string ascii(length, '\x7f');
    EXPECT_TRUE(IsAscii(ascii)) << length;
    EXPECT_EQ(AsciiPrefix(ascii), length);
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = ascii;
      text[at] = '\x80';
      EXPECT_FALSE(IsAscii(text)) << length << " " << at;
      EXPECT_EQ(AsciiPrefix(text), at) << length << " " << at;
    }
  }
}

// The room promised is enough for the longest letters, written up to the
// text's last byte, and nothing after the room is touched.
TEST(CodePage437, TheUtf8FitsItsRoom) {
  for (const std::string_view text : {std::string_view("\xb0"), std::string_view("\xc9\xcd\xbb\xba\xc8\xbc"),
                                      std::string_view("a\xa4\xf1z"), std::string_view("")}) {
    std::string room(Utf8Room(text.size()) + 4, '#');
    const std::size_t written = Cp437ToUtf8(text, room.data());
    EXPECT_EQ(room.substr(0, written), Cp437ToUtf8(text));
    EXPECT_EQ(room.substr(room.size() - 4), "####");
  }
}

// A letter's byte is the first byte the table shows it for, or 0 when it
// shows it for none: every letter up to past the table's highest.
TEST(CodePage437, EveryLetterFindsTheByteThatShowsIt) {
  for (char32_t letter = 0; letter < 0x2600; ++letter) {
    int shown_by = 0;
    while (shown_by < 256 && Cp437ToUnicode(static_cast<unsigned char>(shown_by)) != letter) ++shown_by;
    EXPECT_EQ(UnicodeToCp437(letter), shown_by < 256 ? shown_by : 0) << std::hex << static_cast<std::uint32_t>(letter);
  }
}

TEST(CodePage437, TheProgramsLettersAreTheirPlaces) {
  EXPECT_EQ(ToCodePage437("¿Nº opción ± día ñ é ú á Ñ ü"),
            "\xa8N\xa7 opci\xa2n \xf1 d\xa1" "a \xa4 \x82 \xa3 \xa0 \xa5 \x81");
  EXPECT_EQ(Cp437ToUtf8("\xa8\xa7\xf1\xa4\xa5"), "¿º±ñÑ");
}

// One "?" in the place of each letter the page lacks, and of each piece of
// the text that is not UTF-8; what follows such a piece is read as it stands.
TEST(CodePage437, WhatThePageCannotHoldIsAQuestionMark) {
  const struct {
    const char* what;
    std::string utf8;
    std::string bytes;
  } kCases[] = {
      {"a letter the page lacks", "a€b", "a?b"},
      {"four bytes", "\xf0\x9f\x98\x80z", "?z"},
      {"a stray continuation byte", "\x80z", "?z"},
      {"a letter cut short", "\xe2\x89z", "?z"},
      {"a letter cut short by the end", "a\xc3", "a?"},
      {"an overlong form", "\xc0\xafz", "??z"},
      {"a surrogate", "\xed\xa0\x80z", "???z"},
      {"beyond Unicode", "\xf4\x90\x80\x80z", "????z"},
      {"a lead byte that leads nothing", "\xf8z", "?z"},
      {"a question mark of its own", "¿?", "\xa8?"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToCodePage437(c.utf8), c.bytes);
  }
}

// The letter of a whole UTF-8 sequence, or nothing when the reader refuses
// one of its bytes or it ends too soon.
std::optional<char32_t> ReadLetter(const std::string& bytes) {
  Utf8Reader reader;
  if (bytes.empty() || !reader.Begin(static_cast<unsigned char>(bytes[0]))) return std::nullopt;
  for (std::size_t k = 1; k < bytes.size(); ++k)
    if (!reader.Add(static_cast<unsigned char>(bytes[k]))) return std::nullopt;
  if (reader.Incomplete()) return std::nullopt;
  return reader.Letter();
}

TEST(Utf8Reader, TakesEveryLengthUpToItsLimits) {
  const struct {
    std::string bytes;
    char32_t letter;
  } kLetters[] = {
      {"\x41", 0x41},         {"\x7f", 0x7F},         {"\xc2\x80", 0x80},          {"\xdf\xbf", 0x7FF},
      {"\xe0\xa0\x80", 0x800}, {"\xed\x9f\xbf", 0xD7FF}, {"\xee\x80\x80", 0xE000},    {"\xef\xbf\xbf", 0xFFFF},
      {"\xf0\x90\x80\x80", 0x10000}, {"\xf4\x8f\xbf\xbf", 0x10FFFF}, {"ñ", U'ñ'},   {"≤", U'≤'},
  };
  for (const auto& l : kLetters) EXPECT_EQ(ReadLetter(l.bytes), l.letter) << std::hex << static_cast<std::uint32_t>(l.letter);
}

TEST(Utf8Reader, RefusesWhatUtf8DoesNotAllow) {
  const std::vector<std::string> kRefused = {
      "\x80",             // a continuation byte first
      "\xc0\x80",         // overlong two bytes
      "\xc1\xbf",         // overlong two bytes
      "\xe0\x9f\xbf",     // overlong three bytes
      "\xed\xa0\x80",     // the first surrogate
      "\xed\xbf\xbf",     // the last surrogate
      "\xf0\x8f\xbf\xbf", // overlong four bytes
      "\xf4\x90\x80\x80", // beyond U+10FFFF
      "\xf5\x80\x80\x80", // a lead beyond Unicode
      "\xff",             // no lead at all
      "\xc3\x41",         // ASCII where a continuation byte belongs
      "\xe2\x89",         // too short
      "\xc3\xb1\x80",     // a continuation byte too many
  };
  for (const std::string& bytes : kRefused) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(ReadLetter(bytes), std::nullopt);
  }
}

}  // namespace
}  // namespace plinar
