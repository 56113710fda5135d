// Every answer is one typed line ended with Enter; every pause waits for one
// key.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"
#include "runtime/number_syntax.h"

namespace plinar {

// Writes the prompt (and "? " when asked), edits a line until Enter, and asks
// again with "Redo from start" until the line holds the requested items,
// which go into values, one a kind. The prompt is UTF-8.
void ReadLine(Console& console, std::string_view prompt, bool question, std::span<const ItemKind> kinds,
              std::span<InputValue> values);

// The same, giving the values: ReadLine(console, "y=", false, {ItemKind::Double})[0].number.
template <std::size_t N>
std::array<InputValue, N> ReadLine(Console& console, std::string_view prompt, bool question,
                                   const ItemKind (&kinds)[N]) {
  std::array<InputValue, N> values;
  ReadLine(console, prompt, question, kinds, values);
  return values;
}

// "Pulse una tecla para continuar...", a beep, any key.
void KeyWait(Console& console);

// A foreseen refusal: the message (UTF-8) as one line, then the key wait.
void Refuse(Console& console, std::string_view message);

}  // namespace plinar
