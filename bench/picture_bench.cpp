// The graph's picture as each way of showing it builds it: the braille text
// of the transcript (the 640 x 200 pixels at 1:1), and the Sixel and kitty
// images for a window of 80 x 25 cells of 10 x 20 pixels (the picture grown
// to 800 x 494, the text rows below it left out). Target: under 1 ms each for
// the Sixel and the kitty picture. The figures are printed, never checked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "terminal/kitty_image.h"
#include "terminal/picture_text.h"
#include "terminal/scaled_picture.h"
#include "terminal/sixel_image.h"

namespace {

// Axes with their marks, a curve across the whole width and a cloud of
// points around it: what a fit's graph holds.
plinar::Bitmap GraphLike() {
  plinar::Bitmap picture;
  for (int x = 0; x < plinar::Bitmap::kWidth; ++x) picture.Set(x, 180, true);
  for (int y = 0; y < plinar::Bitmap::kHeight; ++y) picture.Set(40, y, true);
  for (int k = 0; k < 10; ++k)
    for (int d = -2; d <= 2; ++d) {
      picture.Set(40 + 60 * k, 180 + d, true);
      picture.Set(40 + d, 18 * k, true);
    }
  for (int x = 40; x < plinar::Bitmap::kWidth; ++x) {
    const int y = 100 + static_cast<int>(70 * std::sin(x / 90.0));
    picture.Set(x, y, true);
  }
  for (int k = 0; k < 200; ++k) {
    const int x = 40 + (k * 37) % 600;
    const int y = 100 + static_cast<int>(70 * std::sin(x / 90.0)) + (k * 13) % 11 - 5;
    for (int d = -1; d <= 1; ++d) {
      picture.Set(x + d, y, true);
      picture.Set(x, y + d, true);
    }
  }
  return picture;
}

constexpr int kWidth = 800;
constexpr int kHeight = 494;

void BM_BrailleText(benchmark::State& state) {
  const plinar::Bitmap picture = GraphLike();
  for (auto _ : state) {
    std::string text;
    plinar::AppendPictureText(text, picture);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BrailleText)->Unit(benchmark::kMicrosecond);

void BM_SixelPicture(benchmark::State& state) {
  const plinar::Bitmap picture = GraphLike();
  for (auto _ : state) benchmark::DoNotOptimize(plinar::SixelImage(plinar::ScalePicture(picture, kWidth, kHeight)));
}
BENCHMARK(BM_SixelPicture)->Unit(benchmark::kMicrosecond);

void BM_KittyPicture(benchmark::State& state) {
  const plinar::Bitmap picture = GraphLike();
  for (auto _ : state) benchmark::DoNotOptimize(plinar::KittyImage(plinar::ScalePicture(picture, kWidth, kHeight)));
}
BENCHMARK(BM_KittyPicture)->Unit(benchmark::kMicrosecond);

void BM_Scale(benchmark::State& state) {
  const plinar::Bitmap picture = GraphLike();
  for (auto _ : state) benchmark::DoNotOptimize(plinar::ScalePicture(picture, kWidth, kHeight));
}
BENCHMARK(BM_Scale)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
