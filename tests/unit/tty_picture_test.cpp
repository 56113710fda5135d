// The picture drawn again after a resize or a continue, in each way a terminal
// shows it (the ways a tmux pane cannot show, Sixel and kitty, among them):
// the window gets what it got when the picture came up, and the text written
// over the picture (a failure's report) with it.
#include "platform/tty_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace plinar {
namespace {

// A file in place of the terminal (no window size: the picture takes the
// area of 80 x 25 cells of 8 x 16 pixels); what was written since the last look.
class Written {
 public:
  Written() : file_(std::tmpfile()) {}
  ~Written() { std::fclose(file_); }
  int Fd() const { return fileno(file_); }
  std::string Take() {
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = pread(Fd(), buffer, sizeof buffer, read_)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      read_ += got;
    }
    return bytes;
  }

 private:
  std::FILE* file_;
  off_t read_ = 0;
};

Bitmap Frame(int inset) {
  Bitmap picture;
  for (int x = inset; x < Bitmap::kWidth - inset; ++x) {
    picture.Set(x, inset, true);
    picture.Set(x, Bitmap::kHeight - 1 - inset, true);
  }
  for (int y = inset; y < Bitmap::kHeight - inset; ++y) picture.Set(inset + y, y, true);
  return picture;
}

Screen Report() {
  Screen screen;
  screen.MoveTo(2, 1);
  for (const char letter : std::string_view("Overflow in module PLINAR   at address 000F:0004"))
    screen.Put(static_cast<unsigned char>(letter));
  screen.MoveTo(4, 1);
  for (const char letter : std::string_view("Hit any key to return to system")) screen.Put(static_cast<unsigned char>(letter));
  return screen;
}

class TtyPictureRedraw : public testing::TestWithParam<PictureWay> {
 protected:
  TtyPictureRedraw() { picture_.Use(TerminalGraphics{GetParam()}); }
  Written written_;
  ScreenOutput output_{written_.Fd()};
  TtyPicture picture_{output_};
};

TEST_P(TtyPictureRedraw, SendsThePictureAgainAndTheTextOverItWithoutTheBell) {
  picture_.Show(Frame(0), true);
  std::string shown = written_.Take();
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(shown.back(), '\a');
  shown.pop_back();
  picture_.ShowText(Report(), TextEncoding::Utf8);
  const std::string text = written_.Take();
  ASSERT_NE(text.find("Hit any key to return to system"), std::string::npos);

  picture_.Redraw();
  EXPECT_EQ(written_.Take(), shown + text);
  EXPECT_TRUE(picture_.Shown());
  // And again after a second stop.
  picture_.Redraw();
  EXPECT_EQ(written_.Take(), shown + text);
}

TEST_P(TtyPictureRedraw, DrawsTheNewestPictureWithoutTheTextOfAnOlderOne) {
  picture_.Show(Frame(0), false);
  picture_.ShowText(Report(), TextEncoding::Utf8);
  picture_.Show(Frame(5), false);
  written_.Take();
  picture_.Redraw();

  Written alone;
  ScreenOutput alone_output(alone.Fd());
  TtyPicture newest(alone_output);
  newest.Use(TerminalGraphics{GetParam()});
  newest.Show(Frame(5), false);
  EXPECT_EQ(written_.Take(), alone.Take());
}

// The report is shown before its key and again at the key: the window gets it
// once; a text that changed is written.
TEST_P(TtyPictureRedraw, TheSameTextShownAgainWritesNothing) {
  picture_.Show(Frame(0), false);
  written_.Take();
  picture_.ShowText(Report(), TextEncoding::Utf8);
  ASSERT_NE(written_.Take().find("Hit any key to return to system"), std::string::npos);
  picture_.ShowText(Report(), TextEncoding::Utf8);
  EXPECT_EQ(written_.Take(), "");
  Screen more = Report();
  more.MoveTo(6, 1);
  more.Put('*');
  picture_.ShowText(more, TextEncoding::Utf8);
  EXPECT_NE(written_.Take().find('*'), std::string::npos);
}

std::string WayName(const testing::TestParamInfo<PictureWay>& info) {
  switch (info.param) {
    case PictureWay::Kitty: return "Kitty";
    case PictureWay::Sixel: return "Sixel";
    case PictureWay::Braille: return "Braille";
    case PictureWay::Ascii: return "Ascii";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EachWay, TtyPictureRedraw,
                         testing::Values(PictureWay::Kitty, PictureWay::Sixel, PictureWay::Braille, PictureWay::Ascii),
                         WayName);

}  // namespace
}  // namespace plinar
