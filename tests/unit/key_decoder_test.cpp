// Which keys the bytes of a terminal or a pipe become: cursor and function
// key sequences, control keys, Enter, Esc, letters beyond ASCII, the end.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "string_byte_source.h"

namespace plinar {

// Where the test's messages can find it, and nowhere else.
static void PrintTo(const Key& key, std::ostream* out) {
  if (key.Extended()) {
    *out << "scan " << int{key.scan};
  } else {
    *out << "code " << int{key.code};
  }
}

namespace {

using testing::StringByteSource;
using namespace std::string_literals;

constexpr Key kBreak = keys::Char(keys::kBreak);

// The first `count` keys decoded from the chunks.
std::vector<Key> Decode(std::vector<std::string> chunks, std::size_t count,
                        TextEncoding encoding = TextEncoding::Utf8) {
  StringByteSource source(std::move(chunks));
  KeyDecoder decoder(source, encoding);
  std::vector<Key> decoded;
  while (decoded.size() < count) decoded.push_back(decoder.Next());
  return decoded;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;  // ends with the break of the input's end: nothing is left over
};

void ExpectDecoded(const std::vector<Case>& cases, TextEncoding encoding = TextEncoding::Utf8) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({c.bytes}, c.keys.size(), encoding), c.keys);
  }
}

// Each key is given as the bytes after its ESC, and followed by "z": the
// sequence must be taken whole.
TEST(KeyDecoder, CursorAndFunctionKeySequences) {
  const struct {
    std::string after_escape;
    unsigned char scan;
  } kSequences[] = {
      {"[A", keys::kUp},         {"OA", keys::kUp},
      {"[B", keys::kDown},       {"OB", keys::kDown},
      {"[C", keys::kRight},      {"OC", keys::kRight},
      {"[D", keys::kLeft},       {"OD", keys::kLeft},
      {"[H", keys::kHome},       {"OH", keys::kHome},         {"[1~", keys::kHome},    {"[7~", keys::kHome},
      {"[F", keys::kEndKey},        {"OF", keys::kEndKey},          {"[4~", keys::kEndKey},     {"[8~", keys::kEndKey},
      {"[2~", keys::kInsert},    {"[3~", keys::kDelete},
      {"[1;5D", keys::kCtrlLeft}, {"[1;5C", keys::kCtrlRight}, {"b", keys::kCtrlLeft}, {"f", keys::kCtrlRight},
      {"[1;5F", keys::kCtrlEnd}, {"[4;5~", keys::kCtrlEnd},   {"[8;5~", keys::kCtrlEnd},
      {"OP", 59},   {"OQ", 60},   {"OR", 61},   {"OS", 62},
      {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62}, {"[15~", 63},
      {"[17~", 64}, {"[18~", 65}, {"[19~", 66}, {"[20~", 67}, {"[21~", 68},
      {"[23~", 133}, {"[24~", 134},
  };
  for (const auto& s : kSequences) {
    SCOPED_TRACE(s.after_escape);
    EXPECT_EQ(Decode({"\x1b" + s.after_escape + "z"}, 3),
              (std::vector<Key>{keys::Extended(s.scan), keys::Char('z'), kBreak}));
  }
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  ExpectDecoded({
      {"Shift+Up", "\x1b[1;2Az", {keys::Char('z'), kBreak}},
      {"Alt+Left", "\x1b[1;3Dz", {keys::Char('z'), kBreak}},
      {"Ctrl+Up", "\x1b[1;5Az", {keys::Char('z'), kBreak}},
      {"Ctrl+Delete", "\x1b[3;5~z", {keys::Char('z'), kBreak}},
      {"F13", "\x1b[25~z", {keys::Char('z'), kBreak}},
      {"private parameters", "\x1b[?1;2cz", {keys::Char('z'), kBreak}},
      {"an intermediate byte", "\x1b[2 qz", {keys::Char('z'), kBreak}},
      {"a long parameter list", "\x1b[1;2;3;4;5;6;7;8;9;10~z", {keys::Char('z'), kBreak}},
      {"an unknown SS3 final", "\x1bOxz", {keys::Char('z'), kBreak}},
      {"an SS3 with a modifier", "\x1bO5Pz", {keys::Char('z'), kBreak}},
  });
}

TEST(KeyDecoder, AByteThatBreaksASequenceOffBeginsTheNextKey) {
  ExpectDecoded({
      {"Enter", "\x1b[1;\r", {keys::Char(keys::kEnter), kBreak}},
      {"another sequence", "\x1b[1\x1b[A", {keys::Extended(keys::kUp), kBreak}},
      {"the end of the input", "\x1b[1", {kBreak}},
  });
}

TEST(KeyDecoder, APauseBreaksASequenceOff) {
  EXPECT_EQ(Decode({"\x1b[1", "Az"}, 3), (std::vector<Key>{keys::Char('A'), keys::Char('z'), kBreak}));
}

TEST(KeyDecoder, ControlKeys) {
  ExpectDecoded({
      {"DEL is Backspace", "\x7f", {keys::Char(keys::kBackspace), kBreak}},
      {"BS is Backspace", "\x08", {keys::Char(keys::kBackspace), kBreak}},
      {"Tab", "\t", {keys::Char(keys::kTab), kBreak}},
      {"Ctrl+C", "\x03z", {keys::Char(3), keys::Char('z'), kBreak}},
      {"another control key", "\x01", {keys::Char(1), kBreak}},
      {"NUL is dropped", "a\0\0b"s, {keys::Char('a'), keys::Char('b'), kBreak}},
      {"printable ASCII", " ~", {keys::Char(' '), keys::Char('~'), kBreak}},
  });
}

TEST(KeyDecoder, EnterIsCrLfOrTheirPair) {
  constexpr Key kEnter = keys::Char(keys::kEnter);
  ExpectDecoded({
      {"CR", "\r", {kEnter, kBreak}},
      {"LF", "\n", {kEnter, kBreak}},
      {"CR LF is one Enter", "1\r\n2", {keys::Char('1'), kEnter, keys::Char('2'), kBreak}},
      {"two CR", "\r\r", {kEnter, kEnter, kBreak}},
      {"two LF", "\n\n", {kEnter, kEnter, kBreak}},
      {"LF CR", "\n\r", {kEnter, kEnter, kBreak}},
      {"CR LF LF", "\r\n\n", {kEnter, kEnter, kBreak}},
      {"CR LF CR LF", "\r\n\r\n", {kEnter, kEnter, kBreak}},
  });
}

TEST(KeyDecoder, AnLfThatComesAfterAPauseIsAnEnterOfItsOwn) {
  constexpr Key kEnter = keys::Char(keys::kEnter);
  EXPECT_EQ(Decode({"\r", "\n"}, 3), (std::vector<Key>{kEnter, kEnter, kBreak}));
}

TEST(KeyDecoder, EscapeFollowedByAnotherByteIsTheEscKeyThenThatByte) {
  constexpr Key kEsc = keys::Char(keys::kEscape);
  ExpectDecoded({
      {"a letter", "\x1bx", {kEsc, keys::Char('x'), kBreak}},
      {"Enter", "\x1b\r\n", {kEsc, keys::Char(keys::kEnter), kBreak}},
      {"another Esc", "\x1b\x1b", {kEsc, kEsc, kBreak}},
      {"an Esc and a sequence", "\x1b\x1b[A", {kEsc, keys::Extended(keys::kUp), kBreak}},
      {"a letter beyond ASCII", "\x1b\xc3\xb1", {kEsc, keys::Char(0xA4), kBreak}},
      {"the end of the input", "\x1b", {kEsc, kBreak}},
  });
}

TEST(KeyDecoder, APauseAfterEscapeMakesItTheEscKey) {
  constexpr Key kEsc = keys::Char(keys::kEscape);
  EXPECT_EQ(Decode({"\x1b", "[A"}, 4), (std::vector<Key>{kEsc, keys::Char('['), keys::Char('A'), kBreak}));
  EXPECT_EQ(Decode({"\x1b", "\x1b", "OP"}, 4), (std::vector<Key>{kEsc, kEsc, keys::Char('O'), keys::Char('P')}));
}

TEST(KeyDecoder, Utf8LettersBecomeCodePage437) {
  ExpectDecoded({
      {"á", "á", {keys::Char(0xA0), kBreak}},
      {"é", "é", {keys::Char(0x82), kBreak}},
      {"í", "í", {keys::Char(0xA1), kBreak}},
      {"ó", "ó", {keys::Char(0xA2), kBreak}},
      {"ú", "ú", {keys::Char(0xA3), kBreak}},
      {"ñ", "ñ", {keys::Char(0xA4), kBreak}},
      {"Ñ", "Ñ", {keys::Char(0xA5), kBreak}},
      {"º", "º", {keys::Char(0xA7), kBreak}},
      {"¿", "¿", {keys::Char(0xA8), kBreak}},
      {"±", "±", {keys::Char(0xF1), kBreak}},
      {"three bytes", "≤", {keys::Char(0xF3), kBreak}},
      {"between ASCII", "añb", {keys::Char('a'), keys::Char(0xA4), keys::Char('b'), kBreak}},
  });
}

TEST(KeyDecoder, Utf8ThatTheCodePageLacksOrThatIsInvalidIsDropped) {
  ExpectDecoded({
      {"a letter the page lacks", "€z", {keys::Char('z'), kBreak}},
      {"four bytes", "\xf0\x9f\x98\x80z", {keys::Char('z'), kBreak}},
      {"a stray continuation byte", "\xa1z", {keys::Char('z'), kBreak}},
      {"an overlong slash", "\xc0\xafz", {keys::Char('z'), kBreak}},
      {"an overlong two-byte form", "\xc1\xa1z", {keys::Char('z'), kBreak}},
      {"an overlong three-byte form", "\xe0\x81\xa1z", {keys::Char('z'), kBreak}},
      {"beyond Unicode", "\xf4\x90\x80\x80z", {keys::Char('z'), kBreak}},
      {"a lead byte that leads nothing", "\xf8z", {keys::Char('z'), kBreak}},
      {"cut short by ASCII", "\xc3z", {keys::Char('z'), kBreak}},
      {"cut short by Enter", "\xe2\x89\r", {keys::Char(keys::kEnter), kBreak}},
      {"cut short by the end", "\xc3", {kBreak}},
  });
}

TEST(KeyDecoder, APauseCutsAUtf8LetterShort) {
  EXPECT_EQ(Decode({"\xc3", "\xb1z"}, 2), (std::vector<Key>{keys::Char('z'), kBreak}));
}

TEST(KeyDecoder, EightBitEncodings) {
  const struct {
    TextEncoding encoding;
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  } kCases[] = {
      {TextEncoding::Latin1, "á", "\xe1", {keys::Char(0xA0), kBreak}},
      {TextEncoding::Latin1, "Ñ", "\xd1", {keys::Char(0xA5), kBreak}},
      {TextEncoding::Latin1, "½", "\xbd", {keys::Char(0xAB), kBreak}},
      {TextEncoding::Latin1, "a letter the page lacks", "\xc1z", {keys::Char('z'), kBreak}},
      {TextEncoding::Latin9, "á", "\xe1", {keys::Char(0xA0), kBreak}},
      {TextEncoding::Latin9, "œ in the place of ½", "\xbdz", {keys::Char('z'), kBreak}},
      {TextEncoding::Ascii, "á", "\xe1z", {keys::Char('z'), kBreak}},
      {TextEncoding::Ascii, "UTF-8", "\xc3\xb1z", {keys::Char('z'), kBreak}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({c.bytes}, c.keys.size(), c.encoding), c.keys);
  }
}

TEST(KeyDecoder, TheEndOfTheInputIsABreakForEver) {
  EXPECT_EQ(Decode({""}, 3), (std::vector<Key>{kBreak, kBreak, kBreak}));
  EXPECT_EQ(Decode({"a"}, 4), (std::vector<Key>{keys::Char('a'), kBreak, kBreak, kBreak}));
}

}  // namespace
}  // namespace plinar
