// The picture as text cells: braille characters of 2 x 4 dots, or "#" and
// blanks.
#pragma once
#include <string>
#include <vector>

#include "console/bitmap.h"

namespace plinar {

// rows lines of columns braille characters (UTF-8) over the whole picture, a
// dot lit when any pixel under it is lit. Dot bits, from the top: left
// column 0x01, 0x02, 0x04, 0x40; right column 0x08, 0x10, 0x20, 0x80 (U+2800
// is the empty cell). At 320 x 50 each dot is one pixel.
std::vector<std::string> BrailleRows(const Bitmap& picture, int columns, int rows);

// rows lines of columns cells: "#" where any pixel under the cell is lit.
std::vector<std::string> AsciiRows(const Bitmap& picture, int columns, int rows);

}  // namespace plinar
