// A run of characters written at once is what writing them one by one gives:
// the same cells, cursor and scrolls, and the same events for a listener,
// wherever the run starts and however many rows it crosses.
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace plinar {
namespace {

// The events as a text: the characters, "|" for each new row, "~" for a
// clearing. Runs are heard through the default, one character at a time.
class Events : public ScreenEvents {
 public:
  void OnChar(unsigned char byte) override { heard += static_cast<char>(byte); }
  void OnNewRow() override { heard += '|'; }
  void OnClear() override { heard += '~'; }
  std::string heard;
};

struct Start {
  int row;
  int column;  // 81: the row was just filled
};

void Fill(Screen& screen) {
  for (int r = 1; r <= Screen::kTextRows; ++r) {
    screen.MoveTo(r, 1);
    for (int c = 1; c <= Screen::kColumns; ++c) screen.Put(static_cast<unsigned char>('A' + (r + c) % 26));
  }
}

TEST(ScreenRuns, ARunIsTheSameAsItsCharactersOneByOne) {
  std::string long_text;
  for (int k = 0; k < 250; ++k) long_text += static_cast<char>('a' + k % 26);
  for (const Start start : {Start{1, 1}, Start{3, 79}, Start{10, 81}, Start{24, 75}, Start{24, 81}, Start{23, 1}})
    for (const std::size_t length : {0u, 1u, 6u, 80u, 170u, 250u}) {
      Screen ones, runs;
      Fill(ones);
      Fill(runs);
      Events heard_ones, heard_runs;
      ones.SetListener(&heard_ones);
      runs.SetListener(&heard_runs);
      ones.MoveTo(start.row, start.column);
      runs.MoveTo(start.row, start.column);
      const std::string text = long_text.substr(0, length);
      for (const char c : text) ones.Put(static_cast<unsigned char>(c));
      runs.PutText(text);
      const std::string where = "from " + std::to_string(start.row) + "," + std::to_string(start.column) + ", " +
                                std::to_string(length) + " characters";
      EXPECT_EQ(heard_runs.heard, heard_ones.heard) << where;
      EXPECT_EQ(runs.Row(), ones.Row()) << where;
      EXPECT_EQ(runs.Column(), ones.Column()) << where;
      EXPECT_EQ(runs.Scrolls(), ones.Scrolls()) << where;
      for (int r = 1; r <= Screen::kRows; ++r) EXPECT_EQ(runs.RowText(r), ones.RowText(r)) << where << ", row " << r;
    }
}

// A line typed from a column: its edits are not heard, the finished line is,
// as text wrapping after column 80.
TEST(ScreenTyping, OnlyTheFinishedLineIsHeardWrappingAfterColumn80) {
  struct Case {
    int column;
    std::string line;
    std::string heard;
  };
  for (const Case& c : {Case{78, "abcdefgh", "abc|defgh"}, Case{81, std::string(81, 'x'), "|" + std::string(80, 'x') + "|x"},
                        Case{73, "12345678", "12345678"} /* ends in column 80 */, Case{74, "12345678", "1234567|8"},
                        Case{5, "", ""}}) {
    Screen screen;
    Events heard;
    screen.SetListener(&heard);
    screen.MoveTo(3, c.column);
    screen.BeginTyping();
    screen.PutText(c.line + "zz");
    screen.MoveTo(3, 1);
    screen.Put('q');
    screen.Typed(c.line, false);
    EXPECT_EQ(heard.heard, "") << "from column " << c.column;
    screen.Typed(c.line, true);
    EXPECT_EQ(heard.heard, c.heard) << "from column " << c.column;
    // The writes after it are heard again.
    screen.Put('!');
    EXPECT_EQ(heard.heard, c.heard + "!") << "from column " << c.column;
  }
}

}  // namespace
}  // namespace plinar
