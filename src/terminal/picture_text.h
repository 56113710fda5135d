// The picture of the graphics screen as text for a redirected output.
#pragma once
#include <string>

#include "console/bitmap.h"
#include "terminal/picture_frame.h"

namespace plinar {

// One dot a pixel: 50 lines of 320 braille characters.
constexpr Extent kLosslessDots{Bitmap::kWidth, Bitmap::kHeight};

// Appends the picture in braille of that many dots, each line ended by "\n".
void AppendPictureText(std::string& out, const Bitmap& picture, Extent dots = kLosslessDots);

}  // namespace plinar
