// The text that redirected output receives: the screen's characters as
// UTF-8, a line feed per new row, a form feed per clearing, handed over at
// each Show.
#include "terminal/stream_display.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"

namespace plinar {
namespace {

// The screen with the display listening, and every text the display wrote.
struct Listened {
  Listened() { screen.SetListener(&display); }
  void Write(std::string_view utf8) {
    for (unsigned char b : ToCodePage437(utf8)) screen.Put(b);
  }
  std::vector<std::string> writes;
  StreamDisplay display{[this](std::string_view text) { writes.emplace_back(text); }};
  Screen screen;
};

TEST(StreamDisplay, RowsBecomeLinesAndClearingsFormFeeds) {
  Listened l;
  l.screen.Clear();
  l.Write("Elija opción : 1");
  l.screen.NewRow();
  l.screen.NewRow();
  l.Write("¿Grado? ± º");
  l.screen.Clear();
  l.Write("ñ");
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{"\fElija opción : 1\n\n¿Grado? ± º\fñ"}));
}

TEST(StreamDisplay, AFullRowAndItsWrapGiveOneLineFeed) {
  Listened l;
  l.Write(std::string(80, '*') + "x");
  l.screen.NewRow();
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{std::string(80, '*') + "\nx\n"}));
}

TEST(StreamDisplay, TheTextIsHandedOverOnlyAtShowAndOnlyOnce) {
  Listened l;
  l.Write("ab");
  EXPECT_TRUE(l.writes.empty());
  l.display.Show(l.screen);
  l.display.Show(l.screen);  // nothing new: nothing written
  l.Write("c");
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{"ab", "c"}));
}

// A run of every byte, printable ASCII and not, mixed: the same text as its
// bytes one at a time.
TEST(StreamDisplay, ARunGivesTheTextOfItsBytes) {
  std::string run;
  for (int b = 0; b < 256; ++b) run += {static_cast<char>(b), 'a', 'b', static_cast<char>(b)};
  std::string ones, runs;
  StreamDisplay by_byte([&ones](std::string_view text) { ones += text; });
  StreamDisplay by_run([&runs](std::string_view text) { runs += text; });
  for (const char c : run) by_byte.OnChar(static_cast<unsigned char>(c));
  by_run.OnText(run);
  by_run.OnText("");
  by_byte.Show(Screen{});
  by_run.Show(Screen{});
  EXPECT_EQ(runs, ones);
  EXPECT_FALSE(runs.empty());
}

TEST(StreamDisplay, TheBellWritesNothing) {
  Listened l;
  l.Write("a");
  l.display.Bell();
  l.Write("b");
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{"ab"}));
}

}  // namespace
}  // namespace plinar
