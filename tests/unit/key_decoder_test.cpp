// Which keys the bytes of a terminal or a pipe become: cursor and function
// key sequences, control keys, Enter, Esc, letters beyond ASCII, the end.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "string_byte_source.h"
#include "case_name.h"

namespace plinar {

// Where the test's messages can find it, and nowhere else.
static void PrintTo(const Key& key, std::ostream* out) {
  // Both numbers are widened to int because a stream writes a char-sized value as a character: the
  // scan code 59 of F1 would show as a semicolon, and a control code as nothing readable.
  if (key.Extended()) {
    *out << "scan " << int{key.scan};
  } else {
    *out << "code " << int{key.code};
  }
}

namespace {

using testing::StringByteSource;
using namespace std::string_literals;

// Two inputs give this key: the byte 0x03 of Ctrl+C and the end of the input. A list that ends
// with it shows that the bytes before were used up, since a key left over would stand in its
// place.
constexpr Key kBreak = keys::Char(keys::kBreak);

// The first `count` keys decoded from the chunks.
std::vector<Key> Decode(std::vector<std::string> chunks, std::size_t count,
                        TextEncoding encoding = TextEncoding::Utf8) {
  // A boundary between two chunks is a pause in the arrival, while the bytes of one chunk are all
  // there at once. How a test splits its bytes is therefore part of its input.
  StringByteSource source(std::move(chunks));
  KeyDecoder decoder(source, encoding);
  // The loop ends even if the decoder gives fewer keys than expected, because the end of the input
  // yields break keys without limit. Keys beyond the count are not looked at, so the expected list
  // has to reach the end by itself.
  std::vector<Key> decoded;
  while (decoded.size() < count) decoded.push_back(decoder.Next());
  return decoded;
}

// The bytes go in as one chunk, so a case here cannot contain a pause; tests that need one call
// Decode with several chunks.
struct Case {
  const char* what;
  // A std::string because the input may hold NUL bytes. A literal with NULs needs the s suffix, or
  // it would be cut at the first one.
  std::string bytes;
  std::vector<Key> keys;  // ends with the break of the input's end: nothing is left over
};

void ExpectDecoded(const std::vector<Case>& cases, TextEncoding encoding = TextEncoding::Utf8) {
  for (const Case& c : cases) {
    // The rows of a table share one expectation, so without this trace a failure would not tell
    // which row it came from.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({c.bytes}, c.keys.size(), encoding), c.keys);
  }
}

// Each key is given as the bytes after its ESC, and followed by "z": the
// sequence must be taken whole.
TEST(KeyDecoder, CursorAndFunctionKeySequences) {
  // The VT numbers leave gaps that the scan codes do not: 15 is F5 with scan 63, and the next
  // number, 17, is F6 with scan 64. F11 and F12 do not go on from 68 but have 133 and 134.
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
    // ESC is joined at run time because a hex escape in a literal takes every hex digit that
    // follows: ESC and "b" written together would be read as the single escape 1bb.
    EXPECT_EQ(Decode({"\x1b" + s.after_escape + "z"}, 3),
              (std::vector<Key>{keys::Extended(s.scan), keys::Char('z'), kBreak}));
  }
}

// Each key as the bytes after its ESC, with the PC's scan code, followed by
// "z" as in CursorAndFunctionKeySequences.
struct Coded {
  const char* what;
  std::string after_escape;
  unsigned char scan;
};

// Three keys are asked for: a sequence ended too early would leave its last bytes as keys before
// the "z", and one that reads too far would swallow the "z".
void ExpectCoded(const std::vector<Coded>& cases) {
  for (const Coded& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({"\x1b" + c.after_escape + "z"}, 3),
              (std::vector<Key>{keys::Extended(c.scan), keys::Char('z'), kBreak}));
  }
}

// The modifier parameter is 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8. So 6 is Ctrl+Shift and gets
// Ctrl's code 115 for Left, while 7 is Ctrl+Alt and gets Alt's 155, as does 9 for Meta. Shift
// leaves the code of a cursor key as it is, but gives a function key a row of its own: F1 is 59
// alone, 84 with Shift, 94 with Ctrl and 104 with Alt.
TEST(KeyDecoder, ModifiedKeysGetThePcCodes) {
  ExpectCoded({
      {"PgUp", "[5~", 73},          {"PgDn", "[6~", 81},          {"Shift+Tab", "[Z", 15},
      {"Shift+Up", "[1;2A", 72},    {"Ctrl+Up", "[1;5A", 141},    {"Alt+Up", "[1;3A", 152},
      {"Ctrl+Down", "[1;5B", 145},  {"Alt+Down", "[1;3B", 160},   {"Ctrl+Right", "[1;5C", 116},
      {"Alt+Right", "[1;3C", 157},  {"Shift+Left", "[1;2D", 75},  {"Alt+Left", "[1;3D", 155},
      {"Meta+Left", "[1;9D", 155},  {"Ctrl+Shift+Left", "[1;6D", 115}, {"Ctrl+Alt+Left", "[1;7D", 155},
      {"Shift+Home", "[1;2H", 71},  {"Ctrl+Home", "[1;5H", 119},  {"Alt+Home", "[1;3H", 151},
      {"Ctrl+End", "[1;5F", 117},   {"Alt+End", "[1;3F", 159},    {"Shift+End", "[1;2F", 79},
      {"Ctrl+PgUp", "[5;5~", 132},  {"Alt+PgUp", "[5;3~", 153},   {"Ctrl+PgDn", "[6;5~", 118},
      {"Alt+PgDn", "[6;3~", 161},   {"Shift+PgDn", "[6;2~", 81},  {"Ctrl+Ins", "[2;5~", 146},
      {"Alt+Ins", "[2;3~", 162},    {"Shift+Del", "[3;2~", 83},   {"Ctrl+Del", "[3;5~", 147},
      {"Alt+Del", "[3;3~", 163},    {"Shift+F1", "[1;2P", 84},    {"Ctrl+F1", "[1;5P", 94},
      {"Alt+F1", "[1;3P", 104},     {"Shift+F3", "[1;2R", 86},    {"Ctrl+F5", "[15;5~", 98},
      {"Shift+F10", "[21;2~", 93},  {"Alt+F10", "[21;3~", 113},   {"Shift+F11", "[23;2~", 135},
      {"Ctrl+F11", "[23;5~", 137},  {"Alt+F11", "[23;3~", 139},   {"Ctrl+F12", "[24;5~", 138},
      {"Alt+F12", "[24;3~", 140},   {"an SS3 with a modifier", "O5P", 94},
      {"the Linux console's F1", "[[A", 59}, {"the Linux console's F5", "[[E", 63},
  });
}

// Here the last byte carries the modifier: after a number, "$" is Shift, "^" is Ctrl and "@" is
// both, which counts as Ctrl. A lower-case cursor letter is Ctrl after "O" but Shift after "[". In
// the older xterm form the only parameter is the modifier, so "[5D" is Ctrl+Left, although "[5~"
// is PgUp.
TEST(KeyDecoder, RxvtAndOlderXtermForms) {
  ExpectCoded({
      {"Ctrl+Left", "Od", 115},      {"Ctrl+Right", "Oc", 116},     {"Ctrl+Up", "Oa", 141},
      {"Ctrl+Down", "Ob", 145},      {"Shift+Up", "[a", 72},        {"Shift+Left", "[d", 75},
      {"xterm Ctrl+Left", "[5D", 115}, {"xterm Ctrl+Right", "[5C", 116}, {"xterm Ctrl+Up", "[5A", 141},
      {"Ctrl+End", "[8^", 117},      {"Ctrl+Home", "[7^", 119},     {"Ctrl+Ins", "[2^", 146},
      {"Ctrl+Del", "[3^", 147},      {"Ctrl+PgUp", "[5^", 132},     {"Ctrl+PgDn", "[6^", 118},
      {"Ctrl+F1", "[11^", 94},       {"Ctrl+F5", "[15^", 98},       {"Ctrl+F12", "[24^", 138},
      {"Shift+Home", "[7$", 71},     {"Shift+End", "[8$", 79},      {"Shift+Ins", "[2$", 82},
      {"Shift+Del", "[3$", 83},      {"Shift+F11", "[23$", 135},    {"Shift+F12", "[24$", 136},
      {"Ctrl+Shift+Del", "[3@", 147}, {"Ctrl+Shift+F1", "[11@", 94},
  });
}

// Except for "=", the last byte is the character plus 0x40: "p" (0x70) is "0" (0x30), "j" (0x6A)
// is "*" (0x2A), and "M" (0x4D) is the carriage return (0x0D). The "=" comes as "X" and does not
// fit that sum.
TEST(KeyDecoder, TheKeypadInApplicationModeIsItsCharacters) {
  ExpectDecoded({
      {"0", "\x1bOp", {keys::Char('0'), kBreak}},
      {"9", "\x1bOy", {keys::Char('9'), kBreak}},
      {"*", "\x1bOj", {keys::Char('*'), kBreak}},
      {"+", "\x1bOk", {keys::Char('+'), kBreak}},
      {"-", "\x1bOm", {keys::Char('-'), kBreak}},
      {".", "\x1bOn", {keys::Char('.'), kBreak}},
      {"/", "\x1bOo", {keys::Char('/'), kBreak}},
      {"=", "\x1bOX", {keys::Char('='), kBreak}},
      {"Enter", "\x1bOM", {keys::Char(keys::kEnter), kBreak}},
  });
}

// Keys the PC keyboard lacks, and sequences of key form that name nothing
// known: still one key each, with neither character nor scan code.
TEST(KeyDecoder, UnknownKeysAreOneKeyWithoutACode) {
  // A parameter list too long to be kept must still be read up to its last byte. If reading
  // stopped where the storage does, the remaining digits would come out as typed characters.
  ExpectCoded({
      {"F13", "[25~", keys::kUnnamed},
      {"F20", "[34~", keys::kUnnamed},
      {"a long parameter list", "[1;2;3;4;5;6;7;8;9;10~", keys::kUnnamed},
      {"a longer one than is kept", "[" + std::string(100, '1') + "~", keys::kUnnamed},
      {"the keypad's middle key", "[E", keys::kUnnamed},
      {"an unknown SS3 final", "OZ", keys::kUnnamed},
      {"an unknown CSI final", "[1;5j", keys::kUnnamed},
      {"a key in the kitty form", "[97;5u", keys::kUnnamed},
      {"sub-parameters", "[1:2A", keys::kUnnamed},
      {"a key beyond the VT220 numbers", "[27;5;13~", keys::kUnnamed},
  });
}

// What a terminal sends in reply to a question is no key: none of its bytes
// may reach an answer.
TEST(KeyDecoder, RepliesAreTakenWholeAndGiveNoKey) {
  // Some replies differ from keys only in their numbers: "[1;40R" is a cursor position, yet
  // "[1;2R" is Shift+F3 in ModifiedKeysGetThePcCodes, since 2 is a modifier and 40 is not. The old
  // mouse report has three more bytes after its "M", which have to go with it although they are
  // printable.
  const struct {
    const char* what;
    std::string after_escape;
  } kReplies[] = {
      {"device attributes", "[?1;2c"},
      {"device attributes of a VT220", "[?62;4c"},
      {"device attributes longer than is kept", "[?6" + std::string(100, '2') + ";4c"},
      {"secondary device attributes", "[>1;10;0c"},
      {"the text area in pixels", "[4;400;640t"},
      {"the text area in characters", "[8;25;80t"},
      {"a cursor position", "[12;40R"},
      {"a cursor position in column 40 of row 1", "[1;40R"},
      {"a status report", "[0n"},
      {"a private mode", "[?1049;2$y"},
      {"an ANSI mode", "[4;2$y"},
      {"focus in", "[I"},
      {"focus out", "[O"},
      {"an SGR mouse report", "[<0;10;5M"},
      {"an old mouse report", "[M !!"},
      {"an intermediate byte", "[2 q"},
      {"an OSC colour ended by ST", "]11;rgb:0000/0000/0000\x1b\\"},
      {"an OSC title ended by BEL", "]0;plinar\a"},
      {"a DCS status string", "P1$r0m\x1b\\"},
      {"a kitty graphics reply", "_Gi=31;OK\x1b\\"},
      {"a kitty graphics error", "_Gi=31;ENOENT:file not found\x1b\\"},
      {"a privacy message", "^note\x1b\\"},
      {"a start-of-string", "Xnote\x1b\\"},
      {"a DCS cancelled by CAN", "Pq#0;2;0;0;0\x18"},
      {"an OSC cancelled by SUB", "]52;c;YQ==\x1a"},
  };
  for (const auto& r : kReplies) {
    SCOPED_TRACE(r.what);
    // The "z" must be the very first key, so a single byte leaking out of the reply fails the row.
    EXPECT_EQ(Decode({"\x1b" + r.after_escape + "z"}, 2), (std::vector<Key>{keys::Char('z'), kBreak}));
  }
}

// The digit directly after the ESC and backslash, or after the BEL, is typed text. It shows that a
// string stops exactly at its terminator and takes nothing more.
TEST(KeyDecoder, RepliesBetweenTypedLettersLeaveTheLetters) {
  ExpectDecoded({
      {"kitty and device attributes", "1\x1b_Gi=31;OK\x1b\\2\x1b[?62;4c3",
       {keys::Char('1'), keys::Char('2'), keys::Char('3'), kBreak}},
      {"two replies in a row", "\x1b[8;25;80t\x1b]11;rgb:0/0/0\a4", {keys::Char('4'), kBreak}},
  });
}

// An ESC ends a string for good only with a backslash after it. With any other byte the string is
// given up without a key, and that same ESC is decoded again as a beginning: "[A" after it is
// still the Up key.
TEST(KeyDecoder, AnEscInsideAStringThatEndsNothingBeginsTheNextKey) {
  ExpectDecoded({
      {"a sequence", "\x1b]11;rgb\x1b[Az", {keys::Extended(keys::kUp), keys::Char('z'), kBreak}},
      {"another reply", "\x1bPabc\x1b_Gi=1;OK\x1b\\z", {keys::Char('z'), kBreak}},
      {"the end of the input", "\x1b_Gi=1", {kBreak}},
  });
}

// Without this rule, a reply whose terminator got lost would go on swallowing whatever is typed
// after it.
TEST(KeyDecoder, APauseEndsAStringThatLostItsEnd) {
  EXPECT_EQ(Decode({"\x1b_Gi=31;OK", "z"}, 2), (std::vector<Key>{keys::Char('z'), kBreak}));
}

// A scan code names a key of the keyboard and not a letter, so "a" and "A" both give 30, and "1"
// and "!" both give 120. Only the small "b" and "f" are taken for word moves; the capital "B"
// gives the plain Alt code 48.
TEST(KeyDecoder, EscAndALetterAtOnceAreAltWithIt) {
  ExpectCoded({
      {"Alt+A", "a", 30},  {"Alt+Shift+A", "A", 30}, {"Alt+Q", "q", 16}, {"Alt+Z", "z", 44},
      {"Alt+M", "m", 50},  {"Alt+1", "1", 120},      {"Alt+0", "0", 129}, {"Alt+-", "-", 130},
      {"Alt+=", "=", 131}, {"Alt+;", ";", 39},       {"Alt+Shift+1", "!", 120}, {"Alt+/", "/", 53},
      {"Alt+B keeps its word move", "b", keys::kCtrlLeft},
      {"Alt+F keeps its word move", "f", keys::kCtrlRight},
      {"Alt+Shift+B", "B", 48},
  });
}

// The letters that introduce sequences and strings, when nothing follows
// them at once.
TEST(KeyDecoder, AnIntroducerAloneIsAltWithItsLetter) {
  // Shifted characters again share the code of their key: "_" has the 130 of "-", and "^" has 125,
  // the code of the 6 key in the row that starts with 120 for 1.
  const struct {
    std::string letter;
    unsigned char scan;
  } kIntroducers[] = {{"O", 24}, {"P", 25}, {"[", 26}, {"]", 27}, {"_", 130}, {"X", 45}, {"^", 125}};
  for (const auto& i : kIntroducers) {
    SCOPED_TRACE(i.letter);
    // The "z" is a chunk of its own: the pause before it is what tells Alt with the letter from
    // the start of a sequence.
    EXPECT_EQ(Decode({"\x1b" + i.letter, "z"}, 3),
              (std::vector<Key>{keys::Extended(i.scan), keys::Char('z'), kBreak}));
  }
  // The end of the input settles an introducer in the same way as a pause does.
  EXPECT_EQ(Decode({"\x1bO"}, 2), (std::vector<Key>{keys::Extended(24), kBreak}));
}

// Alt is found by taking the top bit away: 0xE1 becomes 0x61, "a", with scan 30, and 0xB1 becomes
// 0x31, "1", with scan 120. 0xE2 becomes "b" and keeps its word move, just as ESC and "b" do.
TEST(KeyDecoder, TheMetaBitIsAltWhereTextIsAscii) {
  const auto decode = [](const std::string& bytes, std::size_t count) {
    return Decode({bytes}, count, TextEncoding::Ascii);
  };
  EXPECT_EQ(decode("\xe1z", 3), (std::vector<Key>{keys::Extended(30), keys::Char('z'), kBreak}));
  EXPECT_EQ(decode("\xc1z", 3), (std::vector<Key>{keys::Extended(30), keys::Char('z'), kBreak}));
  EXPECT_EQ(decode("\xb1", 2), (std::vector<Key>{keys::Extended(120), kBreak}));
  EXPECT_EQ(decode("\xe2", 2), (std::vector<Key>{keys::Extended(keys::kCtrlLeft), kBreak}));
  // 0xF4 could lead a UTF-8 letter, but no continuation byte follows it.
  EXPECT_EQ(decode("\xf4z", 3), (std::vector<Key>{keys::Extended(20), keys::Char('z'), kBreak}));
  // A byte that is no printable character with the bit taken away is dropped.
  EXPECT_EQ(decode("\x8d" "z", 2), (std::vector<Key>{keys::Char('z'), kBreak}));
  // Where high bytes are text they stay text, or are dropped as invalid.
  EXPECT_EQ(Decode({"\xe1z"}, 2), (std::vector<Key>{keys::Char('z'), kBreak}));
  // The same byte is a letter in Latin-1: 0xE1 is á, which has the code 0xA0 in code page 437.
  EXPECT_EQ(Decode({"\xe1z"}, 3, TextEncoding::Latin1),
            (std::vector<Key>{keys::Char(0xA0), keys::Char('z'), kBreak}));
}

// In the mode replies of RepliesAreTakenWholeAndGiveNoKey the "$" stands after two parameters and
// a "y" follows it as the last byte. Here it comes after a single number and is the last byte
// itself, so the next character has to stay a key.
TEST(KeyDecoder, RxvtsDollarEndsTheKeyWithoutAPause) {
  ExpectDecoded({
      {"Shift+Del and a letter", "\x1b[3$z", {keys::Extended(83), keys::Char('z'), kBreak}},
      {"Shift+Del and a digit", "\x1b[3$4", {keys::Extended(83), keys::Char('4'), kBreak}},
  });
}

// A carriage return or an ESC cannot belong to the parameters. The unfinished part gives no key at
// all, not even an unnamed one, but the byte that broke it off must not be lost with it.
TEST(KeyDecoder, AByteThatBreaksASequenceOffBeginsTheNextKey) {
  ExpectDecoded({
      {"Enter", "\x1b[1;\r", {keys::Char(keys::kEnter), kBreak}},
      {"another sequence", "\x1b[1\x1b[A", {keys::Extended(keys::kUp), kBreak}},
      {"the end of the input", "\x1b[1", {kBreak}},
  });
}

// Without the pause these bytes would be the one sequence "[1A". With it, the beginning is dropped
// and the "A" is a typed letter.
TEST(KeyDecoder, APauseBreaksASequenceOff) {
  EXPECT_EQ(Decode({"\x1b[1", "Az"}, 3), (std::vector<Key>{keys::Char('A'), keys::Char('z'), kBreak}));
}

// Terminals differ in whether Backspace sends 0x7F or 0x08, so both become one key. Other control
// bytes keep their value as the code, except NUL, which gives no key.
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

// A carriage return takes along at most one line feed that directly follows it. So CR LF LF is two
// Enters, and LF CR is two as well, because a line feed does not look for a partner.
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

// Only a line feed that has already arrived joins the carriage return. The Enter can thus be given
// at once, without waiting to see whether its partner comes.
TEST(KeyDecoder, AnLfThatComesAfterAPauseIsAnEnterOfItsOwn) {
  constexpr Key kEnter = keys::Char(keys::kEnter);
  EXPECT_EQ(Decode({"\r", "\n"}, 3), (std::vector<Key>{kEnter, kEnter, kBreak}));
}

// The byte after the ESC is decoded afresh, with all that belongs to it: CR LF remains one Enter,
// the two bytes of ñ become 0xA4, and a second ESC can still start the Up key.
TEST(KeyDecoder, EscapeFollowedByAnotherByteIsTheEscKeyThenThatByte) {
  constexpr Key kEsc = keys::Char(keys::kEscape);
  ExpectDecoded({
      {"a control key", "\x1b\x01", {kEsc, keys::Char(1), kBreak}},
      {"Enter", "\x1b\r\n", {kEsc, keys::Char(keys::kEnter), kBreak}},
      {"another Esc", "\x1b\x1b", {kEsc, kEsc, kBreak}},
      {"an Esc and a sequence", "\x1b\x1b[A", {kEsc, keys::Extended(keys::kUp), kBreak}},
      {"a letter beyond ASCII", "\x1b\xc3\xb1", {kEsc, keys::Char(0xA4), kBreak}},
      {"the end of the input", "\x1b", {kEsc, kBreak}},
  });
}

// In one chunk, ESC and "[A" would be the Up key; the pause alone makes them three keys.
TEST(KeyDecoder, APauseAfterEscapeMakesItTheEscKey) {
  constexpr Key kEsc = keys::Char(keys::kEscape);
  EXPECT_EQ(Decode({"\x1b", "[A"}, 4), (std::vector<Key>{kEsc, keys::Char('['), keys::Char('A'), kBreak}));
  // The four keys asked for use up the input exactly, so this check does not go on to the break at
  // its end.
  EXPECT_EQ(Decode({"\x1b", "\x1b", "OP"}, 4), (std::vector<Key>{kEsc, kEsc, keys::Char('O'), keys::Char('P')}));
}

// The letters in the bytes column rely on the compiler keeping string literals as UTF-8. Each
// letter gives one key whatever its length: ñ is C3 B1 and becomes 0xA4, and the three bytes of ≤
// become 0xF3.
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

// An overlong form must not turn into the character it spells: C0 AF would be "/" (0x2F), and both
// C1 A1 and E0 81 A1 would be "a" (0x61). F4 90 80 80 would be 0x110000, one past the last code
// point. When a letter is cut short, the byte that cuts it is kept as a key of its own.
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

// Both halves are dropped: 0xC3 because nothing completes it in time, and 0xB1 because it then
// stands as a continuation byte without a lead.
TEST(KeyDecoder, APauseCutsAUtf8LetterShort) {
  EXPECT_EQ(Decode({"\xc3", "\xb1z"}, 2), (std::vector<Key>{keys::Char('z'), kBreak}));
}

// One byte can mean different things: 0xBD is ½ in Latin-1 and becomes 0xAB, but it is œ in
// Latin-9, which the code page lacks. In ASCII, C3 B1 is recognised as a whole UTF-8 letter and
// dropped; taken byte by byte, it would give Alt+Shift+C and Alt+1.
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
      {TextEncoding::Ascii, "á is Meta with a", "\xe1z", {keys::Extended(30), keys::Char('z'), kBreak}},
      {TextEncoding::Ascii, "UTF-8", "\xc3\xb1z", {keys::Char('z'), kBreak}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({c.bytes}, c.keys.size(), c.encoding), c.keys);
  }
}

// An empty chunk gives no key of its own. Since the break repeats, a caller that goes on asking
// after the end gets an answer each time and does not hang.
TEST(KeyDecoder, TheEndOfTheInputIsABreakForEver) {
  EXPECT_EQ(Decode({""}, 3), (std::vector<Key>{kBreak, kBreak, kBreak}));
  EXPECT_EQ(Decode({"a"}, 4), (std::vector<Key>{keys::Char('a'), kBreak, kBreak, kBreak}));
}

struct LookAhead {
  // BreakTyped may see only the first of these; the later ones are there to show that it does not
  // wait for them.
  std::vector<std::string> chunks;
  bool typed;               // the break key among the bytes arrived
  std::vector<Key> keys;    // then decoded, all of them
};

class BreakLookAhead : public ::testing::TestWithParam<LookAhead> {};

// Only what has arrived is looked at (the first chunk; the next comes after
// a pause), and every byte stays for the keys, in order.
TEST_P(BreakLookAhead, FindsTheBreakKeyAndKeepsEveryKey) {
  const LookAhead& c = GetParam();
  StringByteSource source(c.chunks);
  KeyDecoder decoder(source, TextEncoding::Utf8);
  // This is asked before the first Next, so whatever it reads has to be put by for the keys
  // decoded below.
  EXPECT_EQ(decoder.BreakTyped(), c.typed);
  std::vector<Key> decoded;
  while (decoded.size() < c.keys.size()) decoded.push_back(decoder.Next());
  EXPECT_EQ(decoded, c.keys);
}

// The end of the input decodes to the same key as Ctrl+C but does not count as typed: "ab" alone
// must give false. The literal with 0x03 is split before its "c", which is a hex digit and would
// otherwise become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLookAhead,
    ::testing::Values(LookAhead{{"ab\x03" "c"}, true, {keys::Char('a'), keys::Char('b'), kBreak, keys::Char('c')}},
                      LookAhead{{"ab"}, false, {keys::Char('a'), keys::Char('b'), kBreak}},
                      LookAhead{{"a", "\x03"}, false, {keys::Char('a'), kBreak}},
                      LookAhead{{"\x1b[A\r"}, false, {keys::Extended(keys::kUp), keys::Char(keys::kEnter), kBreak}},
                      LookAhead{{""}, false, {kBreak, kBreak}}),
                         [](const auto& test) {
                           // GoogleTest accepts only letters, digits and underscores in the name
                           // of a case. The joined chunks contain spaces and control bytes, so
                           // they go through CaseName, together with the index, instead of being
                           // returned as they are.
                           std::string chunks;
                           for (const std::string& chunk : test.param.chunks) chunks += chunk + " ";
                           return test_names::CaseName(test.index, chunks);
                         });

TEST(BreakLookAhead, ReadsAheadNoFurtherThanABound) {
  // A paste far longer than the bound: the break key after it is not seen,
  // and the paste comes through whole.
  const std::string paste(100000, 'x');
  // The paste and the 0x03 are one chunk, so the break key has arrived already; only the limit on
  // reading ahead can hide it. A limit of 100001 bytes or more would make the expectation below
  // fail.
  StringByteSource source(paste + "\x03");
  KeyDecoder decoder(source, TextEncoding::Utf8);
  EXPECT_FALSE(decoder.BreakTyped());
  // ASSERT stops at the first wrong key, where EXPECT could report up to 100000 failures after a
  // single lost byte.
  for (std::size_t k = 0; k < paste.size(); ++k) ASSERT_EQ(decoder.Next(), keys::Char('x')) << k;
  EXPECT_EQ(decoder.Next(), kBreak);
}

// Printable text is taken at once, with the byte read ahead (here the one
// after a carriage return) first when that is printable too; a byte read
// ahead that is no text keeps the text for after its own key.
TEST(KeyDecoder, TakesArrivedTextAfterTheBytesReadAhead) {
  // The literal is split after 0x01 because the "f" is a hex digit and would be read into the
  // escape.
  StringByteSource source("\rbc d\x1b[Ae\r\x1b\x01" "f\r\rg");
  KeyDecoder decoder(source, TextEncoding::Utf8);
  EXPECT_EQ(decoder.Next(), keys::Char(keys::kEnter));
  // To give the Enter, the decoder had to read the "b" in order to see whether it was a line feed.
  // A limit of 0 must leave that byte where it is.
  EXPECT_EQ(decoder.TakeArrivedText(0), "");
  // The byte read ahead counts towards the limit: "b" is the held one and "c" comes from the
  // source.
  EXPECT_EQ(decoder.TakeArrivedText(2), "bc");
  // The text ends at the ESC even though the limit allows more, and the ESC remains for Next,
  // which needs it to recognise the Up key.
  EXPECT_EQ(decoder.TakeArrivedText(10), " d");
  EXPECT_EQ(decoder.TakeArrivedText(10), "");
  EXPECT_EQ(decoder.Next(), keys::Extended(keys::kUp));
  EXPECT_EQ(decoder.TakeArrivedText(10), "e");
  EXPECT_EQ(decoder.Next(), keys::Char(keys::kEnter));  // the Esc read ahead
  EXPECT_EQ(decoder.Next(), keys::Char(keys::kEscape));  // Ctrl+A read ahead
  // Ctrl+A is held and comes before the "f". Handing out the "f" now would put the two in the
  // wrong order, so the answer is empty until Next has given the control key.
  EXPECT_EQ(decoder.TakeArrivedText(10), "");
  EXPECT_EQ(decoder.Next(), keys::Char(0x01));
  EXPECT_EQ(decoder.TakeArrivedText(10), "f");
  EXPECT_EQ(decoder.Next(), keys::Char(keys::kEnter));  // the next CR read ahead
  EXPECT_EQ(decoder.TakeArrivedText(10), "");
  EXPECT_EQ(decoder.Next(), keys::Char(keys::kEnter));
  // The second carriage return also read one byte ahead, and this time it is text, so it can be
  // taken at once.
  EXPECT_EQ(decoder.TakeArrivedText(1), "g");
  EXPECT_EQ(decoder.Next(), kBreak);
  // At the end of the input there is no text to take, and the break key is not passed off as any.
  EXPECT_EQ(decoder.TakeArrivedText(10), "");
}

}  // namespace
}  // namespace plinar
