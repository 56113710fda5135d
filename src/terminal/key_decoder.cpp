#include "terminal/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "terminal/key_sequences.h"
#include "terminal/pc_keys.h"

namespace plinar {
namespace {

// The bytes of one key, and those of one reply, arrive together; a longer
// gap ends them. This is what tells the Esc key from the start of a
// sequence, and what ends a reply that lost its terminator.
constexpr int kFollowMs = 50;

// The most parameter and intermediate bytes kept; a longer sequence is read
// to its end but names no key of the program's.
constexpr std::size_t kLongestPart = 64;

constexpr int kEscape = 0x1B;
constexpr int kBell = 0x07;
constexpr int kCancel = 0x18;
constexpr int kSubstitute = 0x1A;

constexpr Key kUnnamed = keys::Extended(keys::kUnnamed);

// How far BreakTyped reads ahead: a paste that arrives during a long
// operation cannot fill the memory.
constexpr std::size_t kLookAhead = 4096;

bool Printable(int byte) { return byte >= 0x20 && byte <= 0x7E; }

// Alt with a printable key, as the Esc before it or the meta bit says. Alt+b
// and Alt+f keep the meaning many terminals give them, for Alt or Option with
// the arrows: a word left and right.
Key AltKey(unsigned char printable) {
  if (printable == 'b') return keys::Extended(keys::kCtrlLeft);
  if (printable == 'f') return keys::Extended(keys::kCtrlRight);
  return AltWith(printable).value_or(kUnnamed);
}

void Append(std::string& part, char byte, bool& cut) {
  if (part.size() < kLongestPart) {
    part += byte;
  } else {
    cut = true;
  }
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
    } else if (const auto key = Decode(byte)) {
      return *key;
    }
  }
}

bool KeyDecoder::BreakTyped() {
  std::vector<int> arrived;
  bool over = ended_ || std::find(pending_.begin(), pending_.end(), ByteSource::kEndOfInput) != pending_.end();
  while (!over && pending_.size() + arrived.size() < kLookAhead) {
    const int byte = source_.Next(0);
    if (byte == ByteSource::kTimeout) break;
    arrived.push_back(byte);
    over = byte == ByteSource::kEndOfInput;
  }
  // The next byte is the last of pending_: what came now goes before the rest.
  pending_.insert(pending_.begin(), arrived.rbegin(), arrived.rend());
  return std::find(pending_.begin(), pending_.end(), keys::kBreak) != pending_.end();
}

std::string_view KeyDecoder::TakeArrivedText(std::size_t most) {
  if (!ended_ && pending_.empty()) return source_.TakeArrivedText(most);
  if (ended_ || most == 0) return {};
  // The byte after a carriage return, read to see whether a line feed
  // followed, is nearly always the first of the next answer.
  if (pending_.size() != 1 || pending_.back() < 0x20 || pending_.back() > 0x7E) return {};
  arrived_.assign(1, static_cast<char>(pending_.back()));
  pending_.clear();
  arrived_ += source_.TakeArrivedText(most - 1);
  return arrived_;
}

int KeyDecoder::Take(int timeout_ms) {
  if (pending_.empty()) return source_.Next(timeout_ms);
  const int byte = pending_.back();
  pending_.pop_back();
  return byte;
}

void KeyDecoder::PutBack(int byte) {
  if (byte != ByteSource::kTimeout) pending_.push_back(byte);
}

std::optional<Key> KeyDecoder::Decode(int byte) {
  switch (byte) {
    case 0x00: return std::nullopt;
    case kEscape: return AfterEscape(Take(kFollowMs));
    case 0x08:
    case 0x7F: return keys::Char(keys::kBackspace);
    case '\r': return CarriageReturn();
    case '\n': return keys::Char(keys::kEnter);
    default: break;
  }
  if (byte < 0x80) return keys::Char(static_cast<unsigned char>(byte));
  return Letter(byte);
}

// What an Esc begins, given the byte that came at once after it (kTimeout
// when none did): a sequence, a reply, Alt with a printable key, or else the
// Esc key itself.
std::optional<Key> KeyDecoder::AfterEscape(int next) {
  switch (next) {
    case '[':
    case 'O': return Sequence(static_cast<char>(next));
    case 'P':  // DCS
    case ']':  // OSC
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      return ControlString(static_cast<char>(next));
    default: break;
  }
  if (Printable(next)) return AltKey(static_cast<unsigned char>(next));
  PutBack(next);
  return keys::Char(keys::kEscape);
}

// CR LF as a pipe or a file sends them is one Enter; an LF that comes later
// is Ctrl+J, an Enter of its own. Another byte, nearly always the first of the
// next answer, is left where it is.
Key KeyDecoder::CarriageReturn() {
  if (const int next = Take(0); next != '\n') PutBack(next);
  return keys::Char(keys::kEnter);
}

// A CSI or SS3 sequence: the key it names, nothing for a reply. Alone, the
// introducer is Alt with its letter. A sequence broken off by a pause or by
// a byte that cannot continue it is no key; that byte begins the next.
std::optional<Key> KeyDecoder::Sequence(char introducer) {
  const int first = Take(kFollowMs);
  if (first < 0) {
    PutBack(first);
    return AltKey(static_cast<unsigned char>(introducer));
  }
  if (introducer == '[' && first == '[') return LinuxFunctionKey();
  ControlSequence sequence;
  sequence.introducer = introducer;
  if (!ReadSequence(first, sequence)) return std::nullopt;
  if (introducer == '[' && sequence.final == 'M' && sequence.parameters.empty()) {
    // A mouse report of the oldest kind: three bytes of button and place follow.
    for (int k = 0; k < 3; ++k) {
      const int byte = Take(kFollowMs);
      if (byte < 0) {
        PutBack(byte);
        break;
      }
    }
  }
  return KeyOfSequence(sequence);
}

// Parameters (0x30-0x3F) and intermediates (0x20-0x2F) up to the final byte
// (0x40-0x7E); false when another byte or a pause breaks it off.
bool KeyDecoder::ReadSequence(int byte, ControlSequence& sequence) {
  for (;; byte = Take(kFollowMs)) {
    if (byte >= 0x30 && byte <= 0x3F) {
      Append(sequence.parameters, static_cast<char>(byte), sequence.cut);
    } else if (byte == '$' && DollarEndsRxvtKey(sequence)) {
      sequence.final = '$';
      return true;
    } else if (byte >= 0x20 && byte <= 0x2F) {
      Append(sequence.intermediates, static_cast<char>(byte), sequence.cut);
    } else if (byte >= 0x40 && byte <= 0x7E) {
      sequence.final = static_cast<char>(byte);
      return true;
    } else {
      PutBack(byte);
      return false;
    }
  }
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
std::optional<Key> KeyDecoder::LinuxFunctionKey() {
  const int final = Take(kFollowMs);
  if (final >= 'A' && final <= 'E') return FunctionKeyWith(final - 'A' + 1, Modifier::None);
  if (final >= 0x40 && final <= 0x7E) return kUnnamed;
  PutBack(final);
  return std::nullopt;
}

// A string a terminal sends in reply (an OSC colour, a DCS status, a kitty
// graphics APC), taken whole up to its terminator: ESC \, BEL, or CAN and SUB,
// which cancel it. It comes all at once, so a pause ends it too: a user's Alt
// with the introducer's letter is not held to swallow what follows. Alone,
// the introducer is that Alt key.
std::optional<Key> KeyDecoder::ControlString(char introducer) {
  int byte = Take(kFollowMs);
  if (byte < 0) {
    PutBack(byte);
    return AltKey(static_cast<unsigned char>(introducer));
  }
  for (;; byte = Take(kFollowMs)) {
    switch (byte) {
      case ByteSource::kTimeout:
      case kBell:
      case kCancel:
      case kSubstitute: return std::nullopt;
      case ByteSource::kEndOfInput:
        PutBack(byte);
        return std::nullopt;
      case kEscape: {
        const int next = Take(kFollowMs);
        if (next == '\\') return std::nullopt;
        // An Esc that ends no string begins the next key.
        PutBack(next);
        PutBack(kEscape);
        return std::nullopt;
      }
      default: break;
    }
  }
}

std::optional<Key> KeyDecoder::Letter(int byte) {
  switch (encoding_) {
    case TextEncoding::Utf8: return Utf8Letter(byte);
    case TextEncoding::Latin1: return FromUnicode(static_cast<char32_t>(byte));
    case TextEncoding::Latin9: return FromUnicode(Latin9ToUnicode(static_cast<unsigned char>(byte)));
    case TextEncoding::Ascii: return MetaKey(byte);
  }
  return std::nullopt;
}

// Reads the continuation bytes of a begun letter; a byte that cannot continue
// it is kept for the next key. Returns how many were taken.
int KeyDecoder::Continue(Utf8Reader& reader) {
  int taken = 0;
  while (reader.Incomplete()) {
    const int byte = Take(kFollowMs);
    if (byte < 0 || !reader.Add(static_cast<unsigned char>(byte))) {
      PutBack(byte);
      break;
    }
    ++taken;
  }
  return taken;
}

// Invalid UTF-8 (stray continuation bytes, overlong forms, values beyond
// Unicode) and letters the code page lacks are dropped.
std::optional<Key> KeyDecoder::Utf8Letter(int lead) {
  Utf8Reader reader;
  if (!reader.Begin(static_cast<unsigned char>(lead))) return std::nullopt;
  Continue(reader);
  if (reader.Incomplete()) return std::nullopt;
  return FromUnicode(reader.Letter());
}

// Where text is ASCII, a byte with the high bit set cannot be a letter: it is
// a key with Meta, Alt to the program. A terminal that sends UTF-8 in spite of
// its settings sends letters whose bytes follow at once; such a letter is
// dropped, as every letter beyond ASCII is here.
std::optional<Key> KeyDecoder::MetaKey(int byte) {
  Utf8Reader reader;
  if (reader.Begin(static_cast<unsigned char>(byte)) && Continue(reader) > 0) return std::nullopt;
  const int plain = byte & 0x7F;
  if (Printable(plain)) return AltKey(static_cast<unsigned char>(plain));
  return std::nullopt;
}

}  // namespace plinar
