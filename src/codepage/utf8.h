// Reading UTF-8, for the program's own texts and for the letters a terminal
// sends alike: one letter at a time, byte by byte, so that a reader that
// waits for its bytes and one that walks a string share the rules.
#pragma once

namespace plinar {

// A letter being read. It holds only to what UTF-8 allows: a byte that can
// begin a letter, then the continuation bytes the lead announces, with no
// overlong form, no surrogate and nothing beyond U+10FFFF. A byte that breaks
// these rules is refused as soon as it is seen, so the reader can take it as
// the start of what follows.
class Utf8Reader {
 public:
  // Starts a letter; false when the byte cannot begin one (a continuation
  // byte, C0, C1, F5-FF). An ASCII byte is a whole letter.
  bool Begin(unsigned char lead);
  // Whether continuation bytes are still missing.
  bool Incomplete() const { return missing_ > 0; }
  // Takes the next byte of the letter; false when it cannot continue it.
  bool Add(unsigned char byte);
  // The letter, once it is complete.
  char32_t Letter() const { return letter_; }

 private:
  char32_t letter_ = 0;
  int missing_ = 0;
  // The range the next byte must lie in: the second byte of some leads is
  // narrower, which rules out overlong forms, surrogates and values beyond
  // Unicode before they are built.
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

}  // namespace plinar
