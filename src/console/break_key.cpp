/*
 * Turns a break seen at a key wait, in the keyboard or by the printer into a thrown BreakSignal.
 */
#include "console/break_key.h"

#include "runtime/fatal_error.h"

namespace plinar {

Key BreakOnKey(Key key) {
  if (keys::IsBreak(key)) throw BreakSignal{};
  return key;
}

void BreakIfTyped(Keyboard& keyboard) {
  if (keyboard.BreakTyped()) throw BreakSignal{};
}

void BreakIfBroken(const Printed& printed) {
  if (printed.broken) throw BreakSignal{};
}

}  // namespace plinar
