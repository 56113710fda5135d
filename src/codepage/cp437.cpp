/*
 * Converts text between UTF-8 and code page 437 through tables built at compile time from one list
 * of Unicode letters. Text coming in goes through Utf8Reader to a letter and from there to its
 * byte; text going out takes the ready UTF-8 form of each byte. Both directions copy runs of ASCII
 * whole and look up only what lies between them. The forms that write through a pointer do not
 * check for room, so the buffer must be sized beforehand, as the string forms here do.
 */
#include "codepage/cp437.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "codepage/utf8.h"

namespace plinar {
namespace {

// Bytes 0-31 are control codes here; the program never places them on the screen.
constexpr std::array<char32_t, 256> kUnicodeOf = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The byte of each letter below U+0100, 0 for those the page lacks: the
// program's own letters beyond ASCII are all among them. Filled from the
// top down, so that the lowest byte showing a letter is its byte, as in a
// search up the table.
constexpr std::array<unsigned char, 256> kByteOfLatin1 = [] {
  std::array<unsigned char, 256> bytes{};
  // Letters from U+0100 up fail the size test and get no entry: byte 0x9E shows U+20A7, which is
  // left to the search in UnicodeToCp437.
  for (int b = 255; b >= 0; --b)
    if (kUnicodeOf[b] < bytes.size()) bytes[kUnicodeOf[b]] = static_cast<unsigned char>(b);
  return bytes;
}();

// The UTF-8 form of a letter.
struct Utf8Form {
  char bytes[4];
  unsigned char length;
};

// Spreads the letter's bits six at a time over the continuation bytes, the rest going into the
// lead: U+2592 gives E2 96 92 with length 3. Bytes past the length are zero, so copying the full
// four reads nothing unset.
constexpr Utf8Form EncodeUtf8(char32_t c) {
  if (c < 0x80) return {{static_cast<char>(c)}, 1};
  if (c < 0x800) return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
  if (c < 0x10000)
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
  return {{static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
           static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))},
          4};
}

// The UTF-8 form of each byte's letter, for writing the screen out.
constexpr std::array<Utf8Form, 256> kUtf8Of = [] {
  std::array<Utf8Form, 256> forms{};
  for (int b = 0; b < 256; ++b) forms[b] = EncodeUtf8(kUnicodeOf[b]);
  return forms;
}();

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) { return kUnicodeOf[byte]; }

unsigned char UnicodeToCp437(char32_t letter) {
  if (letter < kByteOfLatin1.size()) return kByteOfLatin1[letter];
  // Starts at 0x80 because the lower bytes stand for letters below U+0100, answered above. U+03C0
  // is found at 0xE3.
  for (int b = 0x80; b < 256; ++b)
    if (kUnicodeOf[b] == letter) return static_cast<unsigned char>(b);
  return 0;
}

void AppendUtf8(std::string& out, char32_t letter) {
  const Utf8Form f = EncodeUtf8(letter);
  out.append(f.bytes, f.length);
}

std::size_t ToCodePage437(std::string_view utf8, char* out) {
  char* const start = out;
  Utf8Reader reader;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // ASCII is the same in both.
    const std::size_t plain = AsciiPrefix(utf8.substr(i));
    std::memcpy(out, utf8.data() + i, plain);
    out += plain;
    i += plain;
    // Text that ends in ASCII stops here; reading on would go past its end.
    if (i == utf8.size()) break;
    if (!reader.Begin(static_cast<unsigned char>(utf8[i++]))) {
      *out++ = '?';  // a byte that begins no letter
      continue;
    }
    while (reader.Incomplete() && i < utf8.size() && reader.Add(static_cast<unsigned char>(utf8[i]))) ++i;
    // Reached with bytes still missing when the text ended or Add refused a byte. The refused byte
    // was not counted in i, so C3 followed by 'A' gives "?A" and the 'A' is kept.
    if (reader.Incomplete()) {
      *out++ = '?';  // a letter cut short; the byte that cut it is read again
      continue;
    }
    const unsigned char b = UnicodeToCp437(reader.Letter());
    *out++ = b != 0 ? static_cast<char>(b) : '?';
  }
  return static_cast<std::size_t>(out - start);
}

std::string ToCodePage437(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  // The UTF-8 length is the upper bound of the result, since a letter of two to four bytes shrinks
  // to one; the second resize cuts off the unused tail.
  std::string out(utf8.size(), '\0');
  out.resize(ToCodePage437(utf8, out.data()));
  return out;
}

std::size_t Cp437ToUtf8(std::string_view bytes, char* out) {
  char* const start = out;
  while (!bytes.empty()) {
    const std::size_t plain = AsciiPrefix(bytes);
    std::memcpy(out, bytes.data(), plain);
    out += plain;
    if (plain == bytes.size()) break;
    const Utf8Form& f = kUtf8Of[static_cast<unsigned char>(bytes[plain])];
    // Copies a fixed four bytes but moves on only by the letter's length, so the next write covers
    // the surplus. After the last letter the surplus needs the spare byte of Utf8Room: one byte
    // 0xB0 yields three bytes, writes four, and has room for 3 * 1 + 1 = 4.
    std::memcpy(out, f.bytes, sizeof f.bytes);
    out += f.length;
    bytes.remove_prefix(plain + 1);
  }
  return static_cast<std::size_t>(out - start);
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
  const std::size_t at = out.size();
  // Growing may move the string's storage, so bytes must not be a view into out.
  out.resize(at + Utf8Room(bytes.size()));
  out.resize(at + Cp437ToUtf8(bytes, out.data() + at));
}

std::string Cp437ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  AppendCp437AsUtf8(out, bytes);
  return out;
}

}  // namespace plinar
