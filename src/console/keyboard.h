// Keys as the program sees them: an ordinary key is one character (a code
// page 437 byte); a key without a character is a zero code and a scan code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plinar {

struct Key {
  unsigned char code = 0;
  unsigned char scan = 0;
  bool Extended() const { return code == 0; }
  bool operator==(const Key&) const = default;
};

namespace keys {
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kEnter = 0x0D;
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBreak = 0x03;  // Ctrl+C; also what the end of redirected input gives

constexpr unsigned char kShiftTab = 15;
constexpr unsigned char kHome = 71;
constexpr unsigned char kUp = 72;
constexpr unsigned char kPageUp = 73;
constexpr unsigned char kLeft = 75;
constexpr unsigned char kRight = 77;
constexpr unsigned char kEndKey = 79;
constexpr unsigned char kDown = 80;
constexpr unsigned char kPageDown = 81;
constexpr unsigned char kInsert = 82;
constexpr unsigned char kDelete = 83;
constexpr unsigned char kF1 = 59;  // F1-F10 are 59-68
constexpr unsigned char kF11 = 133;
constexpr unsigned char kF12 = 134;
constexpr unsigned char kCtrlLeft = 115;
constexpr unsigned char kCtrlRight = 116;
constexpr unsigned char kCtrlEnd = 117;
// A whole key that the PC keyboard lacks (a terminal's F13, say): no
// character and no scan code, yet a key.
constexpr unsigned char kUnnamed = 0;

constexpr Key Char(unsigned char c) { return Key{c, 0}; }
constexpr Key Extended(unsigned char scan) { return Key{0, scan}; }
// Ctrl+C at any wait for a key breaks the run off.
constexpr bool IsBreak(Key key) { return key == Char(kBreak); }
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key arrives. Once input has ended it gives kBreak for ever.
  virtual Key NextKey() = 0;
  // Waits a short moment, then empties the keyboard buffer.
  virtual void DiscardTypeAhead() = 0;
  // Without waiting: whether the break key is among the keys typed and not
  // yet read, which stay for later. How a long operation that reads no keys
  // can still be broken. A keyboard that cannot be looked at without
  // waiting has none.
  virtual bool BreakTyped() { return false; }
  // Up to `most` printable ASCII keys (0x20-0x7E) that have already arrived,
  // taken at once: the keys NextKey would give one by one, for a typed line
  // to take without a wait between them. Empty when the next key is another
  // one or has not arrived, and for a keyboard that cannot tell. The view
  // holds until the keyboard is used again.
  virtual std::string_view TakeArrivedText(std::size_t /*most*/) { return {}; }
};

}  // namespace plinar
