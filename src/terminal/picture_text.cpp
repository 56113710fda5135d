/*
 * Appends the rows that BrailleRows makes of the picture, keeping what out already holds.
 */
#include "terminal/picture_text.h"

#include "terminal/cell_picture.h"

namespace plinar {

void AppendPictureText(std::string& out, const Bitmap& picture, Extent dots) {
  for (const std::string& line : BrailleRows(picture, dots.width, dots.height)) {
    out += line;
    out += '\n';
  }
}

}  // namespace plinar
