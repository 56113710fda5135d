#include "terminal/picture_way.h"

namespace plinar {

std::optional<PictureWay> PictureWayNamed(std::string_view name) {
  if (name == "kitty") return PictureWay::Kitty;
  if (name == "sixel") return PictureWay::Sixel;
  if (name == "braille") return PictureWay::Braille;
  if (name == "ascii") return PictureWay::Ascii;
  return std::nullopt;
}

}  // namespace plinar
