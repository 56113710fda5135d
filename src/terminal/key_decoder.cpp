#include "terminal/key_decoder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "console/cp437.h"

namespace plinar {
namespace {

// The bytes of one key arrive together; a longer gap ends the key. This is
// what tells the Esc key from the start of a sequence.
constexpr int kFollowMs = 50;

// The longest sequence worth keeping; longer ones are read to their end but
// match nothing.
constexpr std::size_t kLongestSequence = 8;

struct Named {
  std::string_view after_escape;
  unsigned char scan;
};

// Sequences of the xterm and VT families, in their CSI ("[") and SS3 ("O")
// forms. Sequences with other modifiers are not here: they are dropped.
constexpr Named kSequences[] = {
    {"[A", keys::kUp},          {"OA", keys::kUp},
    {"[B", keys::kDown},        {"OB", keys::kDown},
    {"[C", keys::kRight},       {"OC", keys::kRight},
    {"[D", keys::kLeft},        {"OD", keys::kLeft},
    {"[H", keys::kHome},        {"OH", keys::kHome},          {"[1~", keys::kHome},   {"[7~", keys::kHome},
    {"[F", keys::kEndKey},         {"OF", keys::kEndKey},           {"[4~", keys::kEndKey},    {"[8~", keys::kEndKey},
    {"[2~", keys::kInsert},     {"[3~", keys::kDelete},
    {"[1;5D", keys::kCtrlLeft}, {"[1;5C", keys::kCtrlRight},
    {"[1;5F", keys::kCtrlEnd},  {"[4;5~", keys::kCtrlEnd},    {"[8;5~", keys::kCtrlEnd},
    {"OP", keys::kF1},          {"OQ", keys::kF1 + 1},        {"OR", keys::kF1 + 2},  {"OS", keys::kF1 + 3},
    {"[11~", keys::kF1},        {"[12~", keys::kF1 + 1},      {"[13~", keys::kF1 + 2},
    {"[14~", keys::kF1 + 3},    {"[15~", keys::kF1 + 4},
    {"[17~", keys::kF1 + 5},    {"[18~", keys::kF1 + 6},      {"[19~", keys::kF1 + 7},
    {"[20~", keys::kF1 + 8},    {"[21~", keys::kF1 + 9},
    {"[23~", keys::kF11},       {"[24~", keys::kF12},
};

std::optional<Key> Lookup(std::string_view after_escape) {
  for (const Named& named : kSequences)
    if (named.after_escape == after_escape) return keys::Extended(named.scan);
  return std::nullopt;
}

std::optional<Key> FromUnicode(char32_t letter) {
  const unsigned char byte = UnicodeToCp437(letter);
  if (byte == 0) return std::nullopt;
  return keys::Char(byte);
}

// ISO-8859-15 is ISO-8859-1 with eight letters replaced.
char32_t Latin9ToUnicode(unsigned char byte) {
  switch (byte) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return byte;
  }
}

}  // namespace

Key KeyDecoder::Next() {
  for (;;) {
    if (ended_) return keys::Char(keys::kBreak);
    const int byte = Take(-1);
    if (byte < 0) {
      ended_ = byte == ByteSource::kEndOfInput;
      continue;
    }
    if (const auto key = Decode(byte)) return *key;
  }
}

int KeyDecoder::Take(int timeout_ms) {
  if (pending_) return *std::exchange(pending_, std::nullopt);
  return source_.Next(timeout_ms);
}

std::optional<Key> KeyDecoder::Decode(int byte) {
  switch (byte) {
    case 0x00: return std::nullopt;
    case 0x1B: return Escape();
    case 0x08:
    case 0x7F: return keys::Char(keys::kBackspace);
    case '\r': return CarriageReturn();
    case '\n': return keys::Char(keys::kEnter);
    default: break;
  }
  if (byte < 0x80) return keys::Char(static_cast<unsigned char>(byte));
  return Letter(byte);
}

std::optional<Key> KeyDecoder::Escape() {
  const int next = Take(kFollowMs);
  if (next == '[' || next == 'O') return Sequence(static_cast<char>(next));
  // What some terminals send for Alt or Option with the arrows: word moves.
  if (next == 'b') return keys::Extended(keys::kCtrlLeft);
  if (next == 'f') return keys::Extended(keys::kCtrlRight);
  if (next != ByteSource::kTimeout) pending_ = next;
  return keys::Char(keys::kEscape);
}

// CR LF as a pipe or a file sends them is one Enter; an LF that comes later
// is Ctrl+J, an Enter of its own.
Key KeyDecoder::CarriageReturn() {
  const int next = Take(0);
  if (next != '\n' && next != ByteSource::kTimeout) pending_ = next;
  return keys::Char(keys::kEnter);
}

// Parameters and intermediates (0x20-0x3F) up to the final byte (0x40-0x7E).
// A sequence broken off by a pause or by another byte is dropped; that byte
// begins the next key.
std::optional<Key> KeyDecoder::Sequence(char introducer) {
  std::string text(1, introducer);
  for (;;) {
    const int byte = Take(kFollowMs);
    if (byte >= 0x40 && byte <= 0x7E) {
      text += static_cast<char>(byte);
      return Lookup(text);
    }
    if (byte < 0x20 || byte > 0x7E) {
      if (byte != ByteSource::kTimeout) pending_ = byte;
      return std::nullopt;
    }
    if (text.size() < kLongestSequence) text += static_cast<char>(byte);
  }
}

std::optional<Key> KeyDecoder::Letter(int byte) {
  switch (encoding_) {
    case TextEncoding::Utf8: return Utf8Letter(byte);
    case TextEncoding::Latin1: return FromUnicode(static_cast<char32_t>(byte));
    case TextEncoding::Latin9: return FromUnicode(Latin9ToUnicode(static_cast<unsigned char>(byte)));
    case TextEncoding::Ascii: break;
  }
  return std::nullopt;
}

// Invalid sequences (stray continuation bytes, overlong forms, values beyond
// Unicode) are dropped; a byte that breaks one off begins the next key.
std::optional<Key> KeyDecoder::Utf8Letter(int lead) {
  int extra;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  char32_t letter = static_cast<char32_t>(lead) & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    const int byte = Take(kFollowMs);
    if (byte < 0x80 || byte > 0xBF) {
      if (byte != ByteSource::kTimeout) pending_ = byte;
      return std::nullopt;
    }
    letter = (letter << 6) | (static_cast<char32_t>(byte) & 0x3Fu);
  }
  if (letter < least || letter > 0x10FFFF) return std::nullopt;
  return FromUnicode(letter);
}

}  // namespace plinar
