// Every answer is one typed line ended with Enter; every pause waits for one
// key.
#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "runtime/number_syntax.h"

namespace plinar {

// Writes the prompt (and "? " when asked), edits a line until Enter, and asks
// again with "Redo from start" until the line holds the requested items.
// Returns one value per kind. The prompt is UTF-8.
std::vector<InputValue> ReadLine(Console& console, std::string_view prompt, bool question,
                                 std::initializer_list<ItemKind> kinds);

// "Pulse una tecla para continuar...", a beep, any key.
void KeyWait(Console& console);

// A foreseen refusal: the message (UTF-8) as one line, then the key wait.
void Refuse(Console& console, std::string_view message);

}  // namespace plinar
