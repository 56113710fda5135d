// The picture as text cells: braille characters of 2 x 4 dots, or "#" and
// blanks.
#pragma once
#include <string>
#include <vector>

#include "console/bitmap.h"

namespace plinar {

// The whole picture in dot_width x dot_height dots, as lines of braille
// characters (UTF-8) of 2 x 4 dots each, a dot lit when any pixel under it
// is lit; the dots of the last column or row of cells that lie beyond the
// picture are unlit. Dot bits, from the top: left column 0x01, 0x02, 0x04,
// 0x40; right column 0x08, 0x10, 0x20, 0x80 (U+2800 is the empty cell). In
// 640 x 200 dots each dot is one pixel.
std::vector<std::string> BrailleRows(const Bitmap& picture, int dot_width, int dot_height);

// rows lines of columns cells: "#" where any pixel under the cell is lit.
std::vector<std::string> AsciiRows(const Bitmap& picture, int columns, int rows);

}  // namespace plinar
