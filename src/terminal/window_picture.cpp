/*
 * Builds the byte strings that draw a picture on a terminal window and write text over it; nothing
 * is sent from here. The picture is scaled to the window and encoded for the chosen way.
 * WindowPicture remembers the last picture, text and character set, so that repeated text costs no
 * bytes and a redraw needs only the window and the way. Show comes first: it sets the state that
 * ShowText compares with and Redraw repeats.
 */
#include "terminal/window_picture.h"

#include <string_view>
#include <vector>

#include "terminal/cell_picture.h"
#include "terminal/control_sequences.h"
#include "terminal/kitty_image.h"
#include "terminal/scaled_picture.h"
#include "terminal/sixel_image.h"

namespace plinar {
namespace {

// A Sixel image at the window's top left that neither scrolls the window nor
// moves the cursor.
constexpr std::string_view kSixelAtHome = "\x1b[?80h";
constexpr std::string_view kSixelAtCursor = "\x1b[?80l";

// Each row gets its own move, so no line feed can scroll the window: rows[0] goes to window row 1.
void AppendRows(std::string& out, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    AppendMove(out, static_cast<int>(r) + 1, 1);
    out += rows[r];
  }
}

// Spaces, not the zero bytes of an empty ScreenCells: TextOverPictureBytes takes only ' ' for
// blank.
ScreenCells BlankCells() {
  ScreenCells cells;
  for (auto& row : cells) row.fill(' ');
  return cells;
}

}  // namespace

std::string WindowPictureBytes(const Bitmap& picture, const PictureFrame& window, PictureWay way,
                               TextEncoding letters) {
  std::string out{kHideCursor};
  out += kClearWindow;
  switch (way) {
    case PictureWay::Kitty: {
      const Extent size = SizePicture(window, way);
      for (const std::string& chunk : KittyImage(ScalePicture(picture, size.width, size.height))) out += chunk;
      break;
    }
    case PictureWay::Sixel: {
      const Extent size = SizePicture(window, way);
      out += kSixelAtHome;
      out += SixelImage(ScalePicture(picture, size.width, size.height));
      out += kSixelAtCursor;
      break;
    }
    case PictureWay::Braille: {
      const Extent dots = SizeCellPicture(PictureRoom(window), way);
      AppendRows(out, BrailleRows(picture, dots.width, dots.height));
      break;
    }
    case PictureWay::Ascii: {
      const Extent cells = SizeCellPicture(PictureRoom(window), way);
      AppendRows(out, AsciiRows(picture, cells.width, cells.height));
      break;
    }
  }
  const WindowSize cells{window.rows, window.columns};
  // After the picture, so that the notice lies over whatever the picture put on the last row.
  if (NoticeShown(cells)) AppendNotice(out, cells, letters);
  return out;
}

std::string WindowPicture::Show(const Bitmap& picture, const PictureFrame& window, PictureWay way,
                                TextEncoding letters) {
  last_ = picture;
  letters_ = letters;
  shown_ = true;
  text_ = BlankCells();  // the picture's window was cleared
  return WindowPictureBytes(picture, window, way, letters_);
}

std::string WindowPicture::ShowText(const Screen& screen, WindowSize window, TextEncoding letters) {
  const ScreenCells text = CellsOf(screen);
  // The same text shown again (the report before its key, and at the key)
  // stands on the window already.
  if (text == text_ && letters == letters_) return {};
  text_ = text;
  letters_ = letters;
  return TextOverPictureBytes(text_, window, letters_);
}

std::string WindowPicture::Redraw(const PictureFrame& window, PictureWay way) const {
  return WindowPictureBytes(last_, window, way, letters_) +
         TextOverPictureBytes(text_, {window.rows, window.columns}, letters_);
}

// The stored picture and text stay, but Up answers false until the next Show.
std::string WindowPicture::Leave(PictureWay way) {
  shown_ = false;
  std::string out = way == PictureWay::Kitty ? KittyDelete() : std::string();
  out += kClearWindow;
  return out;
}

}  // namespace plinar
