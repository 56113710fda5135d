// The PC keyboard's codes for the keys a terminal names: the cursor pad and
// the function keys with Shift, Ctrl or Alt, and Alt with a printable key.
#pragma once
#include <optional>

#include "console/keyboard.h"

namespace plinar {

// One modifier counts: Alt before Ctrl before Shift, as a PC keyboard
// reports only one of them with these keys. Kept in this order.
enum class Modifier { None, Shift, Ctrl, Alt };

enum class PadKey { Up, Down, Right, Left, Home, End, PageUp, PageDown, Insert, Delete };

// The PC gives Shift with a cursor pad key the plain key's code.
Key PadKeyWith(PadKey key, Modifier modifier);

// F1-F12 (number 1-12).
Key FunctionKeyWith(int number, Modifier modifier);

// Alt with the key of a printable ASCII character (a shifted character
// counts as its key: Alt+Shift+1 is Alt+1); nothing for a character whose key
// has no Alt code.
std::optional<Key> AltWith(unsigned char printable);

}  // namespace plinar
