// The ways a terminal can show the picture, best first.
#pragma once
#include <optional>
#include <string_view>

namespace plinar {

enum class PictureWay {
  Kitty,    // an image through the kitty graphics protocol
  Sixel,    // a Sixel image
  Braille,  // Unicode braille characters, 2 x 4 dots a cell
  Ascii,    // "#" where any pixel under a cell is lit
};

// "kitty", "sixel", "braille" or "ascii", in either case; nothing for any
// other name.
std::optional<PictureWay> PictureWayNamed(std::string_view name);

}  // namespace plinar
