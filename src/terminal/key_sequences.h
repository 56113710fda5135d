// What a whole escape sequence from a terminal stands for: a key, with the
// PC's code where the PC keyboard has that key, or a reply to a question
// (device attributes, window size, cursor position, modes, mouse and focus
// reports), which is no key at all.
#pragma once
#include <optional>
#include <string>

#include "console/keyboard.h"

namespace plinar {

struct ControlSequence {
  char introducer = '[';       // '[' for CSI, 'O' for SS3
  std::string parameters;      // bytes 0x30-0x3F
  std::string intermediates;   // bytes 0x20-0x2F
  char final = 0;              // 0x40-0x7E
  bool cut = false;            // longer than is kept: no key of this program's
};

// The key the sequence stands for (keys::kUnnamed for a key the PC lacks);
// nothing for a reply.
std::optional<Key> KeyOfSequence(const ControlSequence& sequence);

// rxvt ends Shift with a keypad key by "$", which the sequence grammar counts
// as an intermediate byte: with a bare key number before it, it is the end.
bool DollarEndsRxvtKey(const ControlSequence& so_far);

}  // namespace plinar
