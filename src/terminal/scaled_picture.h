// The picture resampled to another size for showing it.
#pragma once
#include <cstdint>
#include <vector>

#include "console/bitmap.h"

namespace plinar {

struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> lit;  // row by row from the top, 1 for a lit pixel

  bool Lit(int x, int y) const { return lit[static_cast<std::size_t>(y) * width + x] != 0; }
};

// The picture stretched or shrunk to width x height: a pixel is lit when any
// pixel of the picture that it covers, even in part, is lit, so that lines of
// one pixel never vanish.
PixelGrid ScalePicture(const Bitmap& picture, int width, int height);

}  // namespace plinar
