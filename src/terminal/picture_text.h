// The picture of the graphics screen as text for a redirected output.
#pragma once
#include <string>

#include "console/bitmap.h"

namespace plinar {

// Appends the picture, losslessly, as lines of braille characters.
void AppendPictureText(std::string& out, const Bitmap& picture);

}  // namespace plinar
