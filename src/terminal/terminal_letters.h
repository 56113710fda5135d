// How a code page 437 byte of the screen is written to a terminal that works
// in a given character set.
#pragma once
#include <string>

#include "terminal/text_encoding.h"

namespace plinar {

// The letter itself where the set has it; otherwise an ASCII look-alike for
// the letters of the program's texts, and "?" for the rest.
void AppendTerminalLetter(std::string& out, unsigned char byte, TextEncoding encoding);

}  // namespace plinar
