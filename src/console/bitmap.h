// The 640 x 200 two-colour picture of the graphics screen, one bit a pixel.
#pragma once
#include <array>
#include <cstdint>

namespace plinar {

struct Bitmap {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;

  // Row by row from the top, eight pixels a byte, the leftmost in the high bit.
  std::array<std::uint8_t, kWidth * kHeight / 8> bits{};

  bool Lit(int x, int y) const { return (bits[Index(x, y)] & Mask(x)) != 0; }
  void Set(int x, int y, bool lit) {
    if (lit) {
      bits[Index(x, y)] |= Mask(x);
    } else {
      bits[Index(x, y)] &= static_cast<std::uint8_t>(~Mask(x));
    }
  }
  void Clear() { bits.fill(0); }

 private:
  static int Index(int x, int y) { return (y * kWidth + x) / 8; }
  static std::uint8_t Mask(int x) { return static_cast<std::uint8_t>(0x80 >> (x % 8)); }
};

}  // namespace plinar
