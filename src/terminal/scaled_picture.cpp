#include "terminal/scaled_picture.h"

#include <algorithm>

namespace plinar {
namespace {

struct Span {
  int first;  // the first source pixel covered
  int end;    // one past the last
};

// The source pixels that target pixel t of count covers, over a source of size.
std::vector<Span> Spans(int count, int size) {
  std::vector<Span> spans(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) {
    const long long first = static_cast<long long>(t) * size / count;
    const long long end = (static_cast<long long>(t + 1) * size + count - 1) / count;
    spans[static_cast<std::size_t>(t)] = {static_cast<int>(first), static_cast<int>(std::max(end, first + 1))};
  }
  return spans;
}

}  // namespace

PixelGrid ScalePicture(const Bitmap& picture, int width, int height) {
  PixelGrid grid{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
  const std::vector<Span> columns = Spans(width, Bitmap::kWidth);
  const std::vector<Span> rows = Spans(height, Bitmap::kHeight);
  // Each row of targets first gathers the source rows under it into one.
  std::vector<std::uint8_t> any(Bitmap::kWidth);
  for (int ty = 0; ty < height; ++ty) {
    std::fill(any.begin(), any.end(), 0);
    for (int sy = rows[ty].first; sy < rows[ty].end; ++sy)
      for (int sx = 0; sx < Bitmap::kWidth; ++sx)
        if (picture.Lit(sx, sy)) any[sx] = 1;
    for (int tx = 0; tx < width; ++tx) {
      const auto from = any.begin() + columns[tx].first, to = any.begin() + columns[tx].end;
      if (std::find(from, to, 1) != to) grid.lit[static_cast<std::size_t>(ty) * width + tx] = 1;
    }
  }
  return grid;
}

}  // namespace plinar
