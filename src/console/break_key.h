// Ctrl+C breaks the run off with "*Break*" wherever the run stands: at a wait
// for a key, during a long load, during a wait on the printer. These are the
// only routines that break the run; its top writes the report.
#pragma once
#include "console/devices.h"
#include "console/keyboard.h"

namespace plinar {

// At a wait for a key: breaks the run when the key is Ctrl+C, and gives
// every other key back.
Key BreakOnKey(Key key);

// During an operation that waits for no key: breaks the run when Ctrl+C has
// been typed and not yet read. The other keys stay for later.
void BreakIfTyped(Keyboard& keyboard);

// After a printer operation: breaks the run when Ctrl+C was typed while the
// printer kept it waiting.
void BreakIfBroken(const Printed& printed);

}  // namespace plinar
