/*
 * Turns a bitmap into lines of text: the picture is first scaled to a grid with one point per dot
 * or character, then the lit points are packed into braille cells or written as "#".
 */
#include "terminal/cell_picture.h"

#include "terminal/scaled_picture.h"

namespace plinar {
namespace {

constexpr unsigned kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

void AppendBraille(std::string& out, unsigned bits) {
  // U+2800 + bits, three bytes of UTF-8.
  out += static_cast<char>(0xE2);
  // The pattern's top two bits go here, its low six into the last byte: 0xC1 gives E2 A3 81.
  out += static_cast<char>(0xA0 | (bits >> 6));
  out += static_cast<char>(0x80 | (bits & 0x3F));
}

}  // namespace

std::vector<std::string> BrailleRows(const Bitmap& picture, int dot_width, int dot_height) {
  const PixelGrid dots = ScalePicture(picture, dot_width, dot_height);
  // Rounded up, so that a partly filled cell keeps its dots: 5 x 6 dots take 3 columns and 2 rows.
  const int columns = (dot_width + 1) / 2, rows = (dot_height + 3) / 4;
  std::vector<std::string> lines(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::string& line = lines[static_cast<std::size_t>(r)];
    line.reserve(static_cast<std::size_t>(columns) * 3);
    for (int c = 0; c < columns; ++c) {
      unsigned bits = 0;
      for (int dy = 0; dy < 4 && r * 4 + dy < dot_height; ++dy)
        for (int dx = 0; dx < 2 && c * 2 + dx < dot_width; ++dx)
          if (dots.Lit(c * 2 + dx, r * 4 + dy)) bits |= kDotBits[dy][dx];
      AppendBraille(line, bits);
    }
  }
  return lines;
}

std::vector<std::string> AsciiRows(const Bitmap& picture, int columns, int rows) {
  const PixelGrid cells = ScalePicture(picture, columns, rows);
  std::vector<std::string> lines(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) lines[static_cast<std::size_t>(r)] += cells.Lit(c, r) ? '#' : ' ';
  return lines;
}

}  // namespace plinar
