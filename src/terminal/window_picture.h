// The picture of the graphics screen on a terminal's window, and the text
// written over it (a failure's report), as every host shows them: the
// picture at the window's top left over the area of the 80 x 25 text
// screen, fitted to a window that is smaller (and, in braille or ASCII,
// to one that is larger), the notice of a window too small on its last row.
#pragma once
#include <string>

#include "console/bitmap.h"
#include "console/screen.h"
#include "terminal/picture_frame.h"
#include "terminal/picture_way.h"
#include "terminal/text_encoding.h"
#include "terminal/tty_paint.h"

namespace plinar {

// The bytes that put the picture on a cleared window, the cursor hidden.
std::string WindowPictureBytes(const Bitmap& picture, const PictureFrame& window, PictureWay way,
                               TextEncoding letters);

// What a window shows of the picture and its text, and the bytes that
// change it: a picture already up is not sent again, nor a text that stands
// over it already.
class WindowPicture {
 public:
  bool Shown() const { return shown_; }
  // This picture is the one up.
  bool Up(const Bitmap& picture) const { return shown_ && picture.bits == last_.bits; }
  // The bytes that put the picture up, with no text over it; the notice of a
  // window too small in those letters.
  std::string Show(const Bitmap& picture, const PictureFrame& window, PictureWay way, TextEncoding letters);
  // The bytes that write the screen's text over the picture; none when that
  // text stands over it already.
  std::string ShowText(const Screen& screen, WindowSize window, TextEncoding letters);
  // The picture up again, whole, for the window as it is now, and its text.
  std::string Redraw(const PictureFrame& window, PictureWay way) const;
  // The bytes that take the picture off again: the window is left clear.
  std::string Leave(PictureWay way);

 private:
  bool shown_ = false;
  Bitmap last_;
  ScreenCells text_{};
  TextEncoding letters_ = TextEncoding::Utf8;
};

}  // namespace plinar
