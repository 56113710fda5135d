// The screen in the page's terminal: the painting of a real terminal at 80 x
// 25 in UTF-8, the bell with the next bytes, and the picture as one Sixel
// image over the whole text area, the text written over it.
#include "web/page_display.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "codepage/cp437.h"
#include "console/screen.h"

namespace plinar {
namespace {

struct Page {
  void Write(std::string_view utf8) {
    for (unsigned char b : ToCodePage437(utf8)) screen.Put(b);
  }
  std::string Show() {
    display.Show(screen);
    return Taken();
  }
  std::string Taken() {
    std::string all;
    for (const std::string& w : writes) all += w;
    writes.clear();
    return all;
  }
  std::vector<std::string> writes;
  PageDisplay display{[this](std::string_view bytes) { writes.emplace_back(bytes); },
                      [](int& width, int& height) {
                        width = 9;
                        height = 17;
                      }};
  Screen screen;
};

TEST(PageDisplay, TheFirstScreenIsDrawnWholeAndThenOnlyWhatChanged) {
  Page page;
  page.screen.Clear();
  page.Write("Elija opción : ");
  const std::string first = page.Show();
  EXPECT_EQ(first, "\x1b[?25l\x1b[H\x1b[2JElija opción :\x1b[1;16H\x1b[?25h");  // the letters in UTF-8
  page.Write("4");
  const std::string next = page.Show();
  EXPECT_EQ(next.find("\x1b[2J"), std::string::npos) << next;
  EXPECT_NE(next.find('4'), std::string::npos) << next;
  EXPECT_EQ(next.find("Elija"), std::string::npos) << next;
  EXPECT_EQ(page.Show().find('4'), std::string::npos);  // nothing changed, nothing painted
}

TEST(PageDisplay, TheBellGoesOutOnceWithTheNextBytes) {
  Page page;
  page.display.Bell();
  EXPECT_EQ(page.Show().back(), '\a');
  EXPECT_EQ(page.Show().find('\a'), std::string::npos);
}

TEST(PageDisplay, ThePictureIsOneSixelImageOverTheTextAreaWithTheTextOverIt) {
  Page page;
  page.Write("menu");
  page.Show();
  Bitmap picture;
  picture.Set(0, 0, true);
  picture.Set(639, 199, true);
  page.display.ShowPicture(picture);
  const std::string image = page.Taken();
  EXPECT_NE(image.find("\x1b[H\x1b[2J\x1b[?80h\x1bP"), std::string::npos);
  // 80 x 25 cells of 9 x 17 pixels.
  EXPECT_NE(image.find("\"1;1;720;425"), std::string::npos) << image.substr(0, 80);
  EXPECT_NE(image.find("\x1b\\\x1b[?80l"), std::string::npos);

  // The same picture again is not sent again; a text over it is written
  // where its letters are, without clearing.
  page.display.ShowPicture(picture);
  EXPECT_EQ(page.Taken(), "");
  page.screen.Clear();
  page.screen.MoveTo(3, 5);
  page.Write("Overflow");
  const std::string text = page.Show();
  EXPECT_EQ(text, "\x1b[3;5HOverflow");

  // Back on the text screen everything is drawn again.
  page.display.LeavePicture();
  EXPECT_EQ(page.Taken(), "\x1b[H\x1b[2J");
  const std::string again = page.Show();
  EXPECT_NE(again.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_NE(again.find("Overflow"), std::string::npos);
}

}  // namespace
}  // namespace plinar
