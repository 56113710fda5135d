#include "terminal/picture_text.h"

#include "terminal/cell_picture.h"

namespace plinar {

// 320 x 50 braille cells hold the 640 x 200 pixels one dot each.
void AppendPictureText(std::string& out, const Bitmap& picture) {
  for (const std::string& line : BrailleRows(picture, Bitmap::kWidth / 2, Bitmap::kHeight / 4)) {
    out += line;
    out += '\n';
  }
}

}  // namespace plinar
