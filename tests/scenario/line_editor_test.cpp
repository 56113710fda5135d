// Typing an answer: the line editor's keys and the echo on the screen.
#include <gtest/gtest.h>

#include "runtime/fatal_error.h"
#include "console/line_input.h"
#include "screen_text.h"
#include "scripted_run.h"

namespace plinar::testing {
namespace {

// The text answer that the keys, typed in bursts, type at a "? " prompt.
std::string Typed(std::vector<std::string> keys) {
  // A fresh run starts at an empty row 1, so nothing typed in one case can reach the next.
  ScriptedRun run(std::move(keys));
  // With an empty prompt and the third argument true, the screen shows just "? ". One item kind is
  // asked for, so the answer is element 0.
  return ReadLine(run.run().console, "", true, {ItemKind::Text})[0].text;
}

// One row of the key table: the bytes typed and the answer they must leave.
struct EditCase {
  const char* name;
  // The split into bursts carries meaning: an Esc that ends a burst is the Esc key, while an Esc
  // with a letter right behind it in the same burst is Alt with that letter.
  std::vector<std::string> keys;  // bursts
  // The answer holds one byte a character: the two UTF-8 bytes c3 b1 typed for ñ come back as the
  // single byte a4.
  const char* text;
};

class LineEditor : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditor, GivesTheText) { EXPECT_EQ(Typed(GetParam().keys), GetParam().text); }

// Most cases move the edit position and then type, so the result shows where it stood. In "12",
// two Lefts put it on the 1 and the 3 overwrites it, giving "32"; with insert switched on, the
// same 3 pushes the rest along, giving "312". A literal is split after \x1b where b, c or f
// follows, since the compiler would otherwise read that letter as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditor,
    ::testing::Values(EditCase{"OverwriteByDefault", {"12\x1b[D\x1b[D" "3\r"}, "32"},
                      EditCase{"InsertSwitchedOn", {"12\x1b[H\x1b[2~3\r"}, "312"},
                      EditCase{"InsertSwitchedOffAgain", {"12\x1b[H\x1b[2~\x1b[2~3\r"}, "32"},
                      EditCase{"BackspaceRemovesLeft", {"123\x7f\r"}, "12"},
                      EditCase{"BackspaceAsCtrlH", {"123\x1b[D\x08\r"}, "13"},
                      EditCase{"DeleteRemovesAtTheEditPosition", {"123\x1bOH\x1b[3~\r"}, "23"},
                      EditCase{"EndReturnsToTheEnd", {"12\x1b[H\x1b[F" "3\r"}, "123"},
                      EditCase{"CtrlEndErasesToTheEnd", {"12345\x1b[D\x1b[D\x1b[D\x1b[1;5F\r"}, "12"},
                      EditCase{"EscErasesTheLine", {"abc\x1b", "d\r"}, "d"},
                      EditCase{"TabFillsToTheNextMultipleOfEight", {"ab\tc\r"}, "ab      c"},
                      EditCase{"CtrlLeftGoesToTheWordStart", {"abc def\x1b[1;5DX\r"}, "abc Xef"},
                      EditCase{"CtrlRightGoesToTheNextWord", {"abc def\x1b[H\x1b[1;5CX\r"}, "abc Xef"},
                      EditCase{"OptionArrowsAsWordKeys", {"abc def\x1b" "b\x1b" "fX\r"}, "abc defX"},
                      EditCase{"RightStopsAtTheEnd", {"ab\x1b[C\x1b[C" "c\r"}, "abc"},
                      EditCase{"LeftStopsAtTheStart", {"ab\x1b[D\x1b[D\x1b[D" "c\r"}, "cb"},
                      EditCase{"OtherControlKeysAreRefused", {"a\x01\x1b[A\x1bOPb\r"}, "ab"},
                      EditCase{"AccentedLetters", {"a\xc3\xb1o\r"}, "a\xa4o"},
                      EditCase{"LineFeedIsEnter", {"ab\ncd\r"}, "ab"},
                      EditCase{"AltWithALetterTypesNothing", {"ab\x1b" "c\r"}, "ab"},
                      EditCase{"KeysWithoutACharacterTypeNothing", {"a\x1b[6~\x1b[25~\x1b[Z\x1b[1;3Db\r"}, "ab"},
                      EditCase{"TerminalRepliesTypeNothing", {"1\x1b_Gi=31;OK\x1b\\2\x1b[?62;4c3\r"}, "123"}),
    [](const auto& test) { return std::string(test.param.name); });

// Keys beyond the limit are refused, yet Enter still ends the line.
TEST(LineEditor, HoldsAt255Characters) {
  // The x makes 255 characters; y and z are then refused and push nothing off the end.
  EXPECT_EQ(Typed({std::string(300, 'a') + "\r"}), std::string(255, 'a'));
  // In insert mode too, and Tab stops at the limit.
  EXPECT_EQ(Typed({std::string(254, 'a') + "\x1b[H\x1b[2~xyz\r"}), "x" + std::string(254, 'a'));
  // The next multiple of eight, 256, lies past the limit. Had Tab typed nothing, the b would be
  // character 251; its absence shows that Tab filled the line with blanks up to 255, and those
  // blanks at the end are not part of the answer.
  EXPECT_EQ(Typed({std::string(250, 'a') + "\tb\r"}), std::string(250, 'a'));
}

// Two Backspaces leave "ab", Left goes back onto the b and X overwrites it.
TEST(LineEditor, EchoFollowsTheEdits) {
  ScriptedRun run("abcd\x7f\x7f\x1b[D" "X\r");
  ReadLine(run.run().console, "", true, {ItemKind::Text});
  EXPECT_EQ(run.Row(1), "? aX");
  EXPECT_EQ(run.run().console.screen.Row(), 2);
}

// The prompt takes two columns, so 78 of the 100 letters fit on row 1 and 22 go to row 2. Home
// takes the cursor back to row 1; an Enter that moved down from there would let the next output
// overwrite row 2.
TEST(LineEditor, ALongLineWrapsAndEnterInsideItGoesBelowItsLastRow) {
  const std::string text(100, 'w');
  ScriptedRun run(text + "\x1b[H\r");
  EXPECT_EQ(ReadLine(run.run().console, "", true, {ItemKind::Text})[0].text, text);
  EXPECT_EQ(run.Row(1), "? " + std::string(78, 'w'));
  EXPECT_EQ(run.Row(2), std::string(22, 'w'));
  EXPECT_EQ(run.run().console.screen.Row(), 3);
  EXPECT_EQ(run.run().console.screen.Column(), 1);
}

// The 90 letters reach 12 columns into row 2, so erasing has to blank both rows. Esc and Enter
// share a burst here and still count as two keys.
TEST(LineEditor, AShrinkingWrappedLineLeavesNoTrace) {
  ScriptedRun run(std::string(90, 'w') + "\x1b" "\r");
  EXPECT_EQ(ReadLine(run.run().console, "", true, {ItemKind::Text})[0].text, "");
  EXPECT_EQ(run.Row(1), "?");
  EXPECT_EQ(run.Row(2), "");
}

// Prompt and text fill exactly 80 columns. Enter must move to row 2 only, not add a line end to a
// wrap already made.
TEST(LineEditor, ALineFilledToColumn80EndsWithoutAnEmptyRow) {
  ScriptedRun run(std::string(78, 'w') + "\r");
  ReadLine(run.run().console, "", true, {ItemKind::Text});
  EXPECT_EQ(run.Row(1), "? " + std::string(78, 'w'));
  EXPECT_EQ(run.run().console.screen.Row(), 2);
}

// The 23 empty answers bring the prompt to row 24, the last row that scrolls. The wrap moves it up
// to row 23 and Enter to row 22, so Home and X must find the line's start where the scroll has put
// it.
TEST(LineEditor, WrappingOnTheLastRowScrollsAndKeepsEditing) {
  ScriptedRun run("\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r" + std::string(90, 'w') + "\x1b[H" "X\r");
  auto& console = run.run().console;
  for (int k = 0; k < 23; ++k) ReadLine(console, "", true, {ItemKind::Text});
  EXPECT_EQ(ReadLine(console, "", true, {ItemKind::Text})[0].text, "X" + std::string(89, 'w'));
  EXPECT_EQ(run.Row(22), "? X" + std::string(77, 'w'));
  EXPECT_EQ(run.Row(23), std::string(12, 'w'));
  EXPECT_EQ(console.screen.Row(), 24);
}

// Keys appended at the end and taken back across the point where the line
// wraps, on the last row: the line fills that row exactly, scrolls with the
// next key, and the rows hold the text as drawn from its start.
TEST(LineEditor, EditsAtTheEndAcrossTheWrapOnTheLastRowKeepTheRowsWhole) {
  // After 158 letters the line fills two rows, and "a" opens a third. Three Backspaces leave 157
  // letters, c makes 158, Delete takes the last w, and d at the end makes 156 letters and "cd":
  // two full rows again.
  ScriptedRun run(std::string(23, '\r') + std::string(158, 'w') + "ab\x7f\x7f\x7f" "c\x1b[D\x1b[D\x1b[3~\x1b[F" "d\r");
  auto& console = run.run().console;
  for (int k = 0; k < 23; ++k) ReadLine(console, "", true, {ItemKind::Text});
  EXPECT_EQ(ReadLine(console, "", true, {ItemKind::Text})[0].text, std::string(156, 'w') + "cd");
  // The last of the empty prompts, from row 23, moved up by two: one scroll for each wrap and none
  // for Enter.
  EXPECT_EQ(run.Row(21), "?");
  EXPECT_EQ(run.Row(22), "? " + std::string(78, 'w'));
  EXPECT_EQ(run.Row(23), std::string(78, 'w') + "cd");
  EXPECT_EQ(run.Row(24), "");
}

// The text typed so far is dropped: the signal leaves ReadLine in place of an answer.
TEST(LineEditor, CtrlCEndsTheRunWithABreak) {
  ScriptedRun run("ab\x03");
  EXPECT_THROW(ReadLine(run.run().console, "", true, {ItemKind::Text}), BreakSignal);
}

// One item is too few and three are too many; either way the whole line is asked again. A blank
// after the comma is allowed.
TEST(ReadLine, TwoItemsAreSplitAtTheComma) {
  ScriptedRun run("3\r3,4,5\r3, 4.5\r");
  const auto values = ReadLine(run.run().console, "n,x= ", false, {ItemKind::Single, ItemKind::Double});
  EXPECT_EQ(values[0].number, 3);
  EXPECT_EQ(values[1].number, 4.5);
  const char* expected[] = {"n,x= 3", "", "Redo from start", "n,x= 3,4,5", "", "Redo from start", "n,x= 3, 4.5"};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(run.Row(r), expected[r - 1]) << "row " << r;
}

// The % marks a whole number, so 2.5% contradicts itself while 2% is read as 2. The extra message
// stands before the usual request.
TEST(ReadLine, AMisusedTypeMarkIsRefusedWithTypeMismatch) {
  ScriptedRun run("2.5%\r2%\r");
  EXPECT_EQ(ReadLine(run.run().console, "y=", false, {ItemKind::Double})[0].number, 2);
  EXPECT_EQ(run.Row(1), "y=2.5%");
  EXPECT_EQ(run.Row(2), "");
  EXPECT_EQ(run.Row(3), "Type mismatch");
  EXPECT_EQ(run.Row(4), "Redo from start");
  EXPECT_EQ(run.Row(5), "y=2%");
}

// Without quotes the comma makes two items where one is wanted. The quotes themselves are not part
// of the answer.
TEST(ReadLine, AQuotedTextMayHoldAComma) {
  ScriptedRun run("a,b\r\"a,b\"\r");
  EXPECT_EQ(ReadLine(run.run().console, "Nombre del fichero: ", false, {ItemKind::Text})[0].text, "a,b");
  EXPECT_EQ(run.Row(3), "Redo from start");
}

// The five bytes of F5 count as one key, so the second wait meets the Ctrl+C.
TEST(KeyWait, AnyKeyEndsItAndCtrlCBreaks) {
  ScriptedRun run("\x1b[15~\x03");
  KeyWait(run.run().console);
  EXPECT_EQ(run.Row(1), "Pulse una tecla para continuar...");
  EXPECT_EQ(run.run().console.screen.Row(), 2);
  EXPECT_THROW(KeyWait(run.run().console), BreakSignal);
}

// Every key ends the wait as one key: nothing of it is left for the answer
// that follows.
TEST(KeyWait, EveryKeyEndsItWhole) {
  const struct {
    const char* what;
    std::string bytes;
  } kKeys[] = {
      {"PgDn", "\x1b[6~"},         {"PgUp", "\x1b[5~"},        {"Shift+Tab", "\x1b[Z"},
      {"Shift+Up", "\x1b[1;2A"},   {"Ctrl+Left", "\x1b[1;5D"}, {"Alt+Home", "\x1b[1;3H"},
      {"Ctrl+Ins", "\x1b[2;5~"},   {"Shift+Del", "\x1b[3;2~"}, {"Ctrl+F5", "\x1b[15;5~"},
      {"F13", "\x1b[25~"},         {"rxvt Ctrl+End", "\x1b[8^"}, {"Alt+A", "\x1b" "a"},
      {"Alt+1", "\x1b" "1"},       {"Esc", "\x1b"},            {"a letter", "q"},
      {"a letter beyond ASCII", "\xc3\xb1"},
  };
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.what);
    // A pause after the key, as a typist makes: a lone Esc is the Esc key.
    ScriptedRun run(std::vector<std::string>{k.bytes, "x\r"});
    KeyWait(run.run().console);
    // A byte left over from the key would stand before the x: a wait that took only the Esc of
    // PgDn would leave "[6~x" or a part of it.
    EXPECT_EQ(ReadLine(run.run().console, "", true, {ItemKind::Text})[0].text, "x");
  }
}

// The q is the key that ends the wait. Had either reply counted as a key, the q would still be
// there and the answer would be "qx".
TEST(KeyWait, ATerminalsReplyIsNoKey) {
  ScriptedRun run("\x1b[?62;4c\x1b_Gi=31;OK\x1b\\qx\r");
  KeyWait(run.run().console);
  EXPECT_EQ(ReadLine(run.run().console, "", true, {ItemKind::Text})[0].text, "x");
}

}  // namespace
}  // namespace plinar::testing
