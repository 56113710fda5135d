// A two-colour picture as a PNG file: one bit a pixel, grey, white for lit.
#pragma once
#include <string>

#include "terminal/scaled_picture.h"

namespace plinar {

// The bytes of the file. The image data is stored without compression.
std::string PngImage(const PixelGrid& grid);

}  // namespace plinar
