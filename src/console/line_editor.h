// Editing one typed line on the screen: the echo at the edit position,
// overwrite and insert, the cursor and word keys, up to 255 characters.
#pragma once
#include <string>

#include "console/console.h"

namespace plinar {

// Edits a line from the cursor until Enter and returns it (code page 437
// bytes). The cursor is then at the end of the typed text and a text stream
// has heard the line. Ctrl+C ends the run with a break.
std::string EditLine(Console& console);

}  // namespace plinar
