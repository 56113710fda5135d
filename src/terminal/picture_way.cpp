#include "terminal/picture_way.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plinar {
namespace {

// ASCII letters alike in either case; a variable set by hand is as often
// SIXEL as sixel.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<PictureWay> PictureWayNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, PictureWay>, 4> kNames{{
      {"kitty", PictureWay::Kitty},
      {"sixel", PictureWay::Sixel},
      {"braille", PictureWay::Braille},
      {"ascii", PictureWay::Ascii},
  }};
  for (const auto& [known, way] : kNames)
    if (SameName(name, known)) return way;
  return std::nullopt;
}

}  // namespace plinar
