// Where items, zones, column moves and line ends place text on the screen,
// the printer and a data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/channel.h"
#include "console/output.h"
#include "console/screen.h"

namespace plinar {
namespace {

// Keeps the bytes a LineChannel sends, line ends included, so a test can compare the exact stream.
// The channel writes into this object, so declare the sink before its channel.
struct StringSink : ByteSink {
  void Write(unsigned char byte) override { bytes += static_cast<char>(byte); }
  std::string bytes;
};

// The 80th star fills row 1, and the End that follows adds no further line: "n" lands on row 2 and
// its own End leaves the cursor on row 3. The printer treats the same line differently, see
// ALineOfExactly80IsFollowedByAnEmptyLine.
TEST(ScreenOutput, AFullRowEndedGivesNoEmptyRow) {
  Screen screen;
  ScreenChannel channel(screen);
  WriteItem(channel, std::string(80, '*'), Separator::End);
  WriteItem(channel, "n", Separator::End);
  EXPECT_EQ(screen.RowText(1), std::string(80, '*'));
  EXPECT_EQ(screen.RowText(2), "n");
  EXPECT_EQ(screen.Row(), 3);
}

// WriteBytes breaks the text only where the row is full: 72 characters and 8 blanks fill row 1,
// and the last 5 go to row 2, leaving the cursor at column 6. RowText drops trailing blanks, hence
// the 72.
TEST(ScreenOutput, ThePromptWrapsAtColumn80WithoutTheFitRule) {
  Screen screen;
  ScreenChannel channel(screen);
  const std::string prompt =
      "Deme el no. de orden, y el valor de x corregido (separados por una coma)        n,x= ";
  ASSERT_EQ(prompt.size(), 85u);
  WriteBytes(channel, prompt);
  EXPECT_EQ(screen.RowText(1), prompt.substr(0, 72));
  EXPECT_EQ(screen.RowText(2), "n,x=");
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 6);
}

// From column 71 only 10 columns are left for 23 characters, so the whole item moves down. Row 1
// holds just the 70 blanks of the tab and reads as empty.
TEST(ScreenOutput, AnItemThatDoesNotFitStartsANewLine) {
  Screen screen;
  ScreenChannel channel(screen);
  TabTo(channel, 71);
  WriteItem(channel, Double(-1.234567890123457e17));  // 23 characters with its blanks
  EXPECT_EQ(screen.RowText(1), "");
  EXPECT_EQ(screen.RowText(2), "-1.234567890123457D+17");
}

// "ab" leaves the cursor at column 3, so the 90 characters first move to row 2. No line could hold
// them, so they then split 80 and 10, and End goes to row 4.
TEST(ScreenOutput, AnItemLongerThanALineIsWrittenFromColumn1AndWraps) {
  Screen screen;
  ScreenChannel channel(screen);
  WriteItem(channel, "ab");
  WriteItem(channel, std::string(90, 'x'), Separator::End);
  EXPECT_EQ(screen.RowText(1), "ab");
  EXPECT_EQ(screen.RowText(2), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(3), std::string(10, 'x'));
  EXPECT_EQ(screen.Row(), 4);
}

// Zones start at columns 1, 15, 29, 43 and 57.
TEST(ScreenOutput, ZonesPadToTheNextFourteenColumnsAndEndAfterTheFifth) {
  Screen screen;
  ScreenChannel channel(screen);
  WriteItem(channel, std::string(14, 'a'), Separator::Zone);  // ends on a zone start: a whole zone more
  EXPECT_EQ(screen.Column(), 29);
  WriteItem(channel, "b", Separator::Zone);
  WriteItem(channel, "c", Separator::Zone);
  EXPECT_EQ(screen.Column(), 57);  // the fifth zone, the last one padded to
  WriteItem(channel, "d", Separator::Zone);
  EXPECT_EQ(screen.RowText(1), std::string(14, 'a') + std::string(14, ' ') + "b" + std::string(13, ' ') + "c" +
                                   std::string(13, ' ') + "d");
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 1);
}

// Column 57 is the last zone start, as a zone from 71 would run past column 80. Being padded to 57
// keeps the line, as in the test above; asking for a zone when already there ends it.
TEST(ScreenOutput, AZoneAfterAnItemEndingAtColumn57EndsTheLine) {
  Screen screen;
  ScreenChannel channel(screen);
  TabTo(channel, 43);
  WriteItem(channel, std::string(14, 'c'), Separator::Zone);
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 1);
}

// After "abcdef" the cursor is at column 7, so column 3 can only be reached on the next row,
// behind two blanks.
TEST(ScreenOutput, TabToALeftColumnStartsANewLine) {
  Screen screen;
  ScreenChannel channel(screen);
  WriteItem(channel, "abcdef");
  TabTo(channel, 3);
  WriteItem(channel, "x");
  TabTo(channel, 2);  // the cursor is past column 2 only after the x
  WriteItem(channel, "y");
  EXPECT_EQ(screen.RowText(1), "abcdef");
  EXPECT_EQ(screen.RowText(2), "  x");
  EXPECT_EQ(screen.RowText(3), " y");
}

TEST(ScreenOutput, TabToTheCurrentColumnWritesNothingAndColumnsWrapAroundTheWidth) {
  Screen screen;
  ScreenChannel channel(screen);
  TabTo(channel, 1);
  EXPECT_EQ(screen.Column(), 1);
  TabTo(channel, 0);  // below 1 counts as 1
  EXPECT_EQ(screen.Column(), 1);
  // The remainder 4 counts from 0, so the target is column 5 of the same row.
  TabTo(channel, 85);  // (85 - 1) mod 80 = 4
  EXPECT_EQ(screen.Column(), 5);
}

// The first 23 line ends only move the cursor down. The 24th scrolls once, which loses "row 1" and
// leaves row 24 blank under the cursor.
TEST(ScreenOutput, ALineEndOnRow24ScrollsAndRow25StaysBlank) {
  Screen screen;
  ScreenChannel channel(screen);
  for (int r = 1; r <= 24; ++r) WriteItem(channel, "row " + std::to_string(r), Separator::End);
  EXPECT_EQ(screen.RowText(1), "row 2");
  EXPECT_EQ(screen.RowText(23), "row 24");
  EXPECT_EQ(screen.RowText(24), "");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Scrolls(), 1);
}

// However far the screen has scrolled, and after a clearing, each line end
// on row 24 moves every row up by one: row r shows the line written 24 - r
// line ends before the cursor's row, row 25 stays blank.
TEST(ScreenOutput, ScrollingFarKeepsEveryRow) {
  Screen screen;
  ScreenChannel channel(screen);
  // The second round starts on a screen that has already scrolled, so it shows whether Clear
  // leaves anything behind.
  for (const int lines : {5 * Screen::kTextRows + 3, 3 * Screen::kTextRows}) {
    screen.Clear();
    // Read after Clear, so that only this round's scrolls are counted.
    const long scrolls_before = screen.Scrolls();
    for (int line = 1; line <= lines; ++line) {
      WriteItem(channel, "line " + std::to_string(line), Separator::End);
      const int scrolled = std::max(0, line - (Screen::kTextRows - 1));
      ASSERT_EQ(screen.Scrolls() - scrolls_before, scrolled) << "after line " << line << " of " << lines;
      for (int r = 1; r <= Screen::kRows; ++r) {
        const int shown = r + scrolled;
        // The row under the cursor would show a line not yet written, so it is expected blank, as
        // is the last row.
        const std::string expected = r < Screen::kRows && shown <= line ? "line " + std::to_string(shown) : "";
        ASSERT_EQ(screen.RowText(r), expected) << "after line " << line << " of " << lines << ", row " << r;
      }
    }
    EXPECT_EQ(screen.Row(), Screen::kTextRows);
  }
}

// Cells and columns count characters, not bytes: the 13 characters take 17 bytes in UTF-8 but
// leave the cursor at column 14. RowText turns the stored codes back into UTF-8.
TEST(ScreenOutput, AccentedTextIsStoredAsCodePage437) {
  Screen screen;
  ScreenChannel channel(screen);
  WriteItem(channel, "¿Grado? ñ º ±", Separator::None);
  EXPECT_EQ(screen.Cell(1, 1), 0xA8);
  EXPECT_EQ(screen.Cell(1, 9), 0xA4);
  EXPECT_EQ(screen.Cell(1, 11), 0xA7);
  EXPECT_EQ(screen.Cell(1, 13), 0xF1);
  EXPECT_EQ(screen.RowText(1), "¿Grado? ñ º ±");
  EXPECT_EQ(screen.Column(), 14);
}

// The first number takes 5 characters with its blanks and is padded to 14. The second brings its
// own sign blank and keeps its trailing blank before the line end.
TEST(FileOutput, TwoDoublesInZonesThenCrLf) {
  StringSink sink;
  LineChannel file(sink, 0);
  WriteItem(file, Double(1.5), Separator::Zone);
  WriteItem(file, Double(2.25), Separator::End);
  EXPECT_EQ(sink.bytes, " 1.5           2.25 \r\n");
}

// Width 0 means no line width. Each pass writes 28 bytes, 196 in all, well past the point where a
// screen line would have ended.
TEST(FileOutput, ZonesGoOnWithoutLimitAndNothingWraps) {
  StringSink sink;
  LineChannel file(sink, 0);
  std::string expected;
  for (int k = 0; k < 7; ++k) {
    WriteItem(file, std::string(14, 'z'), Separator::Zone);
    expected += std::string(14, 'z') + std::string(14, ' ');
  }
  WriteItem(file, std::string(100, 'w'), Separator::End);
  EXPECT_EQ(sink.bytes, expected + std::string(100, 'w') + "\r\n");
}

// The channel ends the line itself once the 80th column is printed, and End then adds a second
// line end.
TEST(PrinterOutput, ALineOfExactly80IsFollowedByAnEmptyLine) {
  StringSink sink;
  LineChannel printer(sink, 80);
  WriteItem(printer, std::string(80, '-'), Separator::End);
  EXPECT_EQ(sink.bytes, std::string(80, '-') + "\r\n\r\n");
}

// The tab's 70 blanks have already gone out and cannot be taken back, so they stay on the first
// line. The number needs 19 characters where 10 are left.
TEST(PrinterOutput, AnItemPastColumn80StartsOnTheNextLine) {
  StringSink sink;
  LineChannel printer(sink, 80);
  TabTo(printer, 71);
  WriteItem(printer, Double(1.234567890123457), Separator::End);
  EXPECT_EQ(sink.bytes, std::string(70, ' ') + "\r\n 1.234567890123457 \r\n");
}

// The printer's column follows what the bytes do to the print head: a
// carriage return goes back to column 0, a backspace one column left (not
// past the start), other control codes stay where they are. The line is
// ended after the 80th column that the head reaches.
TEST(PrinterOutput, CarriageReturnAndBackspaceMoveTheColumn) {
  // Each case stops one column short of the edge or starts at column 0, so a miscounted control
  // code moves the line end. With the backspace, the head goes 79, 78, 79, 80, and the line ends
  // after the y.
  const struct {
    const char* what;
    std::string bytes;
    std::string printed;
  } kCases[] = {
      {"a carriage return", std::string(79, 'a') + "\r" + std::string(81, 'z'),
       std::string(79, 'a') + "\r" + std::string(80, 'z') + "\r\nz"},
      {"a backspace", std::string(79, 'a') + "\bxy", std::string(79, 'a') + "\bxy\r\n"},
      {"a backspace at column 0", std::string(1, '\b') + std::string(80, 'a'),
       std::string(1, '\b') + std::string(80, 'a') + "\r\n"},
      {"a bell", std::string(79, 'a') + "\ab", std::string(79, 'a') + "\ab\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new sink and channel for each case, so the column starts at 0 again.
    StringSink sink;
    LineChannel printer(sink, 80);
    WriteBytes(printer, c.bytes);
    EXPECT_EQ(sink.bytes, c.printed);
  }
}

// Column() counts from 0 here, while the screen's counts from 1. The tab to column 5 writes 4
// blanks, x makes the count 5, and two backspaces bring it to 3.
TEST(PrinterOutput, ATabAfterACarriageReturnCountsFromTheLineStart) {
  StringSink sink;
  LineChannel printer(sink, 80);
  WriteBytes(printer, "abcdef\r");
  EXPECT_EQ(printer.Column(), 0);
  TabTo(printer, 5);
  WriteBytes(printer, "x\b\b");
  EXPECT_EQ(printer.Column(), 3);
  EXPECT_EQ(sink.bytes, "abcdef\r    x\b\b");
}

}  // namespace
}  // namespace plinar
