// The picture of the graphics screen as text for a redirected output.
#pragma once
#include <string>

#include "console/bitmap.h"

namespace plinar {

// Appends the picture, losslessly: 50 lines of 320 braille characters, one
// dot a pixel, each line ended by "\n".
void AppendPictureText(std::string& out, const Bitmap& picture);

}  // namespace plinar
