// Turns the bytes a terminal or a pipe sends into the keys of the program:
// xterm/VT sequences into scan codes, text into code page 437 characters.
#pragma once

#include <optional>

#include "console/keyboard.h"

namespace plinar {

// How typed letters beyond ASCII arrive.
enum class TextEncoding { Utf8, Latin1, Latin9, Ascii };

class ByteSource {
 public:
  static constexpr int kTimeout = -1;
  static constexpr int kEndOfInput = -2;
  virtual ~ByteSource() = default;
  // The next byte (0-255); kTimeout when none came within timeout_ms
  // (a negative timeout waits for ever); kEndOfInput once the input has ended.
  virtual int Next(int timeout_ms) = 0;
  // Drops whatever has already arrived.
  virtual void Discard() = 0;
};

class KeyDecoder {
 public:
  KeyDecoder(ByteSource& source, TextEncoding encoding) : source_(source), encoding_(encoding) {}
  // The next key; keys::kBreak for ever once the input has ended.
  Key Next();

 private:
  int Take(int timeout_ms);
  std::optional<Key> Decode(int byte);
  std::optional<Key> Escape();
  Key CarriageReturn();
  std::optional<Key> Sequence(char introducer);
  std::optional<Key> Letter(int byte);
  std::optional<Key> Utf8Letter(int lead);

  ByteSource& source_;
  TextEncoding encoding_;
  std::optional<int> pending_;  // a byte read ahead: it begins the next key
  bool ended_ = false;
};

}  // namespace plinar
