// A two-colour picture as one Sixel image.
#pragma once
#include <string>

#include "terminal/scaled_picture.h"

namespace plinar {

// The whole device control string: raster attributes of the grid's size,
// register 0 black and register 1 white, each band of six rows painted in
// both colours, runs of one sixel written "!n".
std::string SixelImage(const PixelGrid& grid);

}  // namespace plinar
