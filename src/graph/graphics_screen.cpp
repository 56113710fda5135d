#include "graph/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "runtime/fatal_error.h"

namespace plinar {
namespace {

// A segment's far end may lie 2^32 pixels away: the exact row of its first
// visible column needs a product of two 33-bit differences.
__extension__ using Int128 = __int128;

std::int32_t ToPixel(float value) {
  const double pixel = std::nearbyint(static_cast<double>(value));  // halves to even
  if (!(pixel >= std::numeric_limits<std::int32_t>::min() && pixel <= std::numeric_limits<std::int32_t>::max()))
    FatalError(ErrorCode::Overflow, Place::GraphicsPoint);
  return static_cast<std::int32_t>(pixel);
}

bool OnScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < Bitmap::kWidth && y >= 0 && y < Bitmap::kHeight;
}

std::int64_t FloorDivide(Int128 numerator, std::int64_t divisor) {
  Int128 quotient = numerator / divisor;
  if (numerator % divisor < 0) --quotient;
  return static_cast<std::int64_t>(quotient);
}

// One pixel for every step along the longer axis u, on the row v nearest the
// true segment (a half going to the larger v). The walk always starts from the
// end with the smaller u, so a segment lights the same pixels whichever way it
// is drawn, and it starts at the first column on the screen with that
// column's exact row, so the part on the screen is that of the whole segment.
void DrawSegment(Bitmap& picture, PenPosition from, PenPosition to, bool lit) {
  const bool steep = std::llabs(std::int64_t{to.y} - from.y) > std::llabs(std::int64_t{to.x} - from.x);
  std::int64_t u1 = steep ? from.y : from.x, v1 = steep ? from.x : from.y;
  std::int64_t u2 = steep ? to.y : to.x, v2 = steep ? to.x : to.y;
  if (u2 < u1) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const std::int64_t u_last = (steep ? Bitmap::kHeight : Bitmap::kWidth) - 1;
  const std::int64_t v_last = (steep ? Bitmap::kWidth : Bitmap::kHeight) - 1;
  const auto plot = [&](std::int64_t u, std::int64_t v) {
    if (v < 0 || v > v_last) return;
    const int x = static_cast<int>(steep ? v : u), y = static_cast<int>(steep ? u : v);
    picture.Set(x, y, lit);
  };
  const std::int64_t first = std::max<std::int64_t>(u1, 0), last = std::min(u2, u_last);
  if (first > last) return;
  const std::int64_t du = u2 - u1, dv = v2 - v1;
  if (du == 0) {  // a segment of length zero: its one pixel
    plot(u1, v1);
    return;
  }
  // v(u) = v1 + floor(((u - u1) * 2dv + du) / 2du), kept as the row v and the
  // remainder r of that division.
  const std::int64_t span = 2 * du;
  const Int128 numerator = Int128{first - u1} * (2 * dv) + du;
  std::int64_t v = v1 + FloorDivide(numerator, span);
  std::int64_t r = static_cast<std::int64_t>(numerator - Int128{v - v1} * span);
  for (std::int64_t u = first; u <= last; ++u) {
    plot(u, v);
    if ((dv > 0 && v > v_last) || (dv < 0 && v < 0)) break;  // gone past the screen for good
    r += 2 * dv;
    if (r >= span) {
      r -= span;
      ++v;
    } else if (r < 0) {
      r += span;
      --v;
    }
  }
}

}  // namespace

void GraphicsScreen::EnterGraphics() {
  picture_.Clear();
  pen_ = PenPosition{};
}

void GraphicsScreen::Clear() {
  picture_.Clear();
  if (ScreenEvents* log = console_.display.ChangeLog()) log->OnClear();
}

void GraphicsScreen::Line(float x1, float y1, float x2, float y2, int colour) {
  pen_ = PenPosition{ToPixel(x1), ToPixel(y1)};
  LineTo(x2, y2, colour);
}

void GraphicsScreen::LineTo(float x2, float y2, int colour) {
  const PenPosition from = pen_;
  pen_ = PenPosition{ToPixel(x2), ToPixel(y2)};
  DrawSegment(picture_, from, pen_, colour != 0);
}

void GraphicsScreen::ResetPixel(float x, float y) {
  pen_ = PenPosition{ToPixel(x), ToPixel(y)};
  if (OnScreen(pen_.x, pen_.y)) picture_.Set(pen_.x, pen_.y, false);
}

// Unlike the silent entry at start-up, the text screen that comes back from
// the picture is a clearing the user sees.
void GraphicsScreen::LeaveGraphics() {
  LeavePicture(console_);
  ClearScreen(console_);
}

Key GraphicsScreen::NextKey() { return plinar::NextKey(console_, picture_); }

void GraphicsScreen::Show() { ShowPicture(console_, picture_); }

}  // namespace plinar
