// Turns the bytes a terminal or a pipe sends into the keys of the program:
// escape sequences into the PC's keys, Esc with a letter into Alt with it,
// text into code page 437 characters; the terminal's replies to questions
// (OSC, DCS, APC strings and CSI reports) into nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "terminal/byte_source.h"
#include "terminal/text_encoding.h"

namespace plinar {

struct ControlSequence;
class Utf8Reader;

class KeyDecoder {
 public:
  KeyDecoder(ByteSource& source, TextEncoding encoding) : source_(source), encoding_(encoding) {}
  // The next key; keys::kBreak for ever once the input has ended.
  Key Next();
  // Reads ahead, without waiting, what has arrived (up to a few thousand
  // bytes) and tells whether the break key is among the bytes not yet
  // decoded; they all stay for the keys to come.
  bool BreakTyped();
  // Printable ASCII bytes that have arrived are keys of their own: taken at
  // once from the source, after the byte read ahead when that is one too.
  std::string_view TakeArrivedText(std::size_t most);

 private:
  int Take(int timeout_ms);
  // Keeps a byte read too far (or the input's end) for the next key.
  void PutBack(int byte);
  std::optional<Key> Decode(int byte);
  std::optional<Key> AfterEscape(int next);
  Key CarriageReturn();
  std::optional<Key> Sequence(char introducer);
  bool ReadSequence(int byte, ControlSequence& sequence);
  std::optional<Key> LinuxFunctionKey();
  std::optional<Key> ControlString(char introducer);
  std::optional<Key> Letter(int byte);
  std::optional<Key> Utf8Letter(int lead);
  std::optional<Key> MetaKey(int byte);
  int Continue(Utf8Reader& reader);

  ByteSource& source_;
  TextEncoding encoding_;
  std::vector<int> pending_;  // bytes read ahead, the next one last: they begin the next key
  std::string arrived_;       // the text last taken with a byte read ahead
  bool ended_ = false;
};

}  // namespace plinar
