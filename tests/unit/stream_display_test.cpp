// The text that redirected output receives: the screen's characters as
// UTF-8, a line feed per new row, a form feed per clearing, handed over at
// each Show.
#include "terminal/stream_display.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "codepage/cp437.h"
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

// Far more text than a screenful between two waits (a long listing), one
// character at a time and in runs, is handed over whole and in order.
TEST(StreamDisplay, AnyLengthOfTextIsHandedOverWhole) {
  Listened l;
  std::string expected;
  for (int r = 0; r < 100; ++r) {
    const std::string row = std::to_string(r) + std::string(70, static_cast<char>('a' + r % 26)) + "ñ";
    if (r % 2 == 0) {
      l.Write(row);
    } else {
      l.screen.PutText(ToCodePage437(row));
    }
    l.screen.NewRow();
    expected += row + "\n";
  }
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{expected}));
}

TEST(StreamDisplay, TheBellWritesNothing) {
  Listened l;
  l.Write("a");
  l.display.Bell();
  l.Write("b");
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{"ab"}));
}

// Without an echo the stream takes a typed line once it is finished, as
// text written from its column on, wrapping after column 80.
TEST(StreamDisplay, TakesATypedLineOnlyOnceItIsFinished) {
  Listened l;
  l.display.OnTyping(1, "12", false);
  l.display.Show(l.screen);
  EXPECT_TRUE(l.writes.empty());
  l.display.OnTyping(1, "12", true);
  l.display.OnTyping(79, "345", true);
  l.display.OnTyping(81, "6", true);
  l.display.Show(l.screen);
  EXPECT_EQ(l.writes, (std::vector<std::string>{"1234\n5\n6"}));
}

// A line typed key after key: the line after each key (code page 437), and
// what the echo writes for the whole typing.
struct EchoCase {
  const char* name;
  std::vector<std::string> lines;
  std::string echo;
};

class StreamDisplayEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(StreamDisplayEcho, ShowsTheLineAsItStands) {
  std::string written;
  StreamDisplay display([&written](std::string_view text) { written += text; }, /*echoes_typing=*/true);
  for (const std::string& line : GetParam().lines) display.OnTyping(1, line, false);
  display.OnTyping(1, GetParam().lines.back(), true);
  display.Show(Screen{});
  EXPECT_EQ(written, GetParam().echo);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, StreamDisplayEcho,
    ::testing::Values(EchoCase{"EachKeyAsItComes", {"1", "12", "123"}, "123"},
                      EchoCase{"BackspaceErasesTheLast", {"1", "12", "1", "13"}, "12\b \b3"},
                      EchoCase{"AnEditInsideTheLineRewritesFromThere", {"1", "12", "123", "13"}, "123\b \b\b \b3"},
                      EchoCase{"EscErasesAll", {"a", "ab", ""}, "ab\b \b\b \b"},
                      EchoCase{"AMoveOfTheCursorWritesNothing", {"ab", "ab", "ab"}, "ab"},
                      EchoCase{"AccentedLettersAsUtf8", {"a", "a\xa4"}, "añ"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StreamDisplayEcho, ANewLineStartsAfresh) {
  std::string written;
  StreamDisplay display([&written](std::string_view text) { written += text; }, /*echoes_typing=*/true);
  display.OnTyping(1, "12", false);
  display.OnTyping(1, "12", true);
  display.OnNewRow();
  display.OnTyping(1, "3", false);
  display.Show(Screen{});
  EXPECT_EQ(written, "12\n3");
}

// Redirected, the picture is whole, one dot a pixel; on a window (a terminal
// that cannot move the cursor) each line fits its columns and the picture
// leaves the cursor's row, so no line wraps and the whole picture shows.
TEST(StreamDisplayPicture, LosslessUnlessAWindowIsGivenThenWithinItsColumnsAndAllButOneRow) {
  struct Case {
    const char* what;
    bool window;
    WindowSize size;
    std::size_t lines;
    std::size_t letters;
  };
  const Case cases[] = {
      {"redirected", false, {}, 50, 320},
      {"80 x 25", true, {25, 80}, 24, 77},
      {"40 x 50: as wide as the window", true, {50, 40}, 13, 40},
  };
  Bitmap picture;
  picture.Set(639, 199, true);
  for (const Case& c : cases) {
    std::string out;
    StreamDisplay display([&out](std::string_view text) { out += text; });
    if (c.window) display.FitPicturesTo([&c] { return c.size; });
    display.ShowPicture(picture);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(out.substr(at, end - at));
    ASSERT_EQ(lines.size(), c.lines) << c.what;
    for (const std::string& line : lines) EXPECT_EQ(line.size(), c.letters * 3) << c.what;
    EXPECT_NE(lines.back().substr(lines.back().size() - 3), "\u2800") << c.what << ": the last pixel's dot is dark";
  }
}

}  // namespace
}  // namespace plinar
