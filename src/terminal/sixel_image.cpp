#include "terminal/sixel_image.h"

#include <vector>

namespace plinar {
namespace {

// Runs shorter than this are cheaper written out.
constexpr int kShortestRun = 4;

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRun) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's sixels of a band; empty sixels at its end are left out, as the
// band's start is where the next colour begins anyway.
void AppendColour(std::string& out, const std::vector<char>& sixels) {
  std::size_t end = sixels.size();
  while (end > 0 && sixels[end - 1] == '?') --end;
  for (std::size_t i = 0; i < end;) {
    std::size_t j = i;
    while (j < end && sixels[j] == sixels[i]) ++j;
    AppendRun(out, sixels[i], static_cast<int>(j - i));
    i = j;
  }
}

}  // namespace

std::string SixelImage(const PixelGrid& grid) {
  // P2 = 1: pixels a colour leaves alone keep what the other one painted.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(grid.width) + ';' + std::to_string(grid.height);
  out += "#0;2;0;0;0#1;2;100;100;100";
  std::vector<char> background(static_cast<std::size_t>(grid.width)), foreground(background.size());
  for (int top = 0; top < grid.height; top += 6) {
    for (int x = 0; x < grid.width; ++x) {
      int lit = 0, dark = 0;
      for (int k = 0; k < 6 && top + k < grid.height; ++k) (grid.Lit(x, top + k) ? lit : dark) |= 1 << k;
      foreground[static_cast<std::size_t>(x)] = static_cast<char>('?' + lit);
      background[static_cast<std::size_t>(x)] = static_cast<char>('?' + dark);
    }
    if (top > 0) out += '-';
    out += "#0";
    AppendColour(out, background);
    out += "$#1";
    AppendColour(out, foreground);
  }
  out += "\x1b\\";
  return out;
}

}  // namespace plinar
