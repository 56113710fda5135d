#include "terminal/scaled_picture.h"

#include <algorithm>
#include <cstddef>

namespace plinar {
namespace {

struct Span {
  int first;  // the first source pixel covered
  int end;    // one past the last
};

// The source pixels that target pixel t of count covers, over a source of
// size. Both ends grow with t and the spans of neighbours meet or overlap,
// so every source pixel is covered and the targets that cover a run of
// source pixels are themselves a run.
std::vector<Span> Spans(int count, int size) {
  std::vector<Span> spans(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) {
    const long long first = static_cast<long long>(t) * size / count;
    const long long end = (static_cast<long long>(t + 1) * size + count - 1) / count;
    spans[static_cast<std::size_t>(t)] = {static_cast<int>(first), static_cast<int>(std::max(end, first + 1))};
  }
  return spans;
}

// The picture's own size: each pixel as it stands.
PixelGrid Unpacked(const Bitmap& picture) {
  PixelGrid grid{Bitmap::kWidth, Bitmap::kHeight,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(Bitmap::kWidth) * Bitmap::kHeight)};
  std::uint8_t* out = grid.lit.data();
  for (const std::uint8_t byte : picture.bits) {
    if (byte != 0)
      for (int k = 0; k < 8; ++k) out[k] = static_cast<std::uint8_t>((byte >> (7 - k)) & 1);
    out += 8;
  }
  return grid;
}

}  // namespace

// Row by row of targets: the source rows under it are merged a byte (eight
// pixels) at a time, then each run of lit pixels in the merged row lights
// the run of targets that covers it. Targets over the same source rows as
// the row before are a copy of it.
PixelGrid ScalePicture(const Bitmap& picture, int width, int height) {
  if (width == Bitmap::kWidth && height == Bitmap::kHeight) return Unpacked(picture);
  PixelGrid grid{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
  const std::vector<Span> columns = Spans(width, Bitmap::kWidth);
  const std::vector<Span> rows = Spans(height, Bitmap::kHeight);
  // The first and the last target column over each source column.
  std::vector<int> lowest(Bitmap::kWidth, width), highest(Bitmap::kWidth, -1);
  for (int tx = 0; tx < width; ++tx)
    for (int sx = columns[tx].first; sx < columns[tx].end; ++sx) {
      lowest[sx] = std::min(lowest[sx], tx);
      highest[sx] = std::max(highest[sx], tx);
    }
  constexpr int kRowBytes = Bitmap::kWidth / 8;
  std::uint8_t merged[kRowBytes];
  for (int ty = 0; ty < height; ++ty) {
    std::uint8_t* target = grid.lit.data() + static_cast<std::size_t>(ty) * width;
    if (ty > 0 && rows[ty].first == rows[ty - 1].first && rows[ty].end == rows[ty - 1].end) {
      std::copy_n(target - width, width, target);
      continue;
    }
    std::fill_n(merged, kRowBytes, 0);
    for (int sy = rows[ty].first; sy < rows[ty].end; ++sy)
      for (int b = 0; b < kRowBytes; ++b) merged[b] |= picture.bits[static_cast<std::size_t>(sy) * kRowBytes + b];
    for (int sx = 0; sx < Bitmap::kWidth;) {
      if (merged[sx / 8] == 0 && sx % 8 == 0) {
        sx += 8;
        continue;
      }
      if ((merged[sx / 8] & (0x80 >> (sx % 8))) == 0) {
        ++sx;
        continue;
      }
      const int run_first = sx;
      while (sx < Bitmap::kWidth && (merged[sx / 8] & (0x80 >> (sx % 8))) != 0) ++sx;
      std::fill(target + lowest[run_first], target + highest[sx - 1] + 1, std::uint8_t{1});
    }
  }
  return grid;
}

}  // namespace plinar
