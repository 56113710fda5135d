// Keys that have already arrived, taken by a typed line all at once, leave
// the answers, the screen and the transcript exactly as the same keys taken
// one by one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/line_input.h"
#include "runtime/fatal_error.h"
#include "terminal/key_decoder.h"
#include "terminal/stream_display.h"
#include "memory_devices.h"
#include "string_byte_source.h"

namespace plinar::testing {
namespace {

// A keyboard that runs the real key decoder over prepared bytes. With takes_text off it offers no
// arrived text, so the line input has to take the same bytes key by key through NextKey.
class DecodedKeyboard : public Keyboard {
 public:
  DecodedKeyboard(std::vector<std::string> bursts, bool takes_text)
      : bytes_(std::move(bursts)), decoder_(bytes_, TextEncoding::Utf8), takes_text_(takes_text) {}
  Key NextKey() override { return decoder_.Next(); }
  void DiscardTypeAhead() override { bytes_.Discard(); }
  std::string_view TakeArrivedText(std::size_t most) override {
    if (!takes_text_) return {};
    const std::string_view text = decoder_.TakeArrivedText(most);
    taken_ += text.size();
    return text;
  }
  std::size_t Taken() const { return taken_; }

 private:
  // Declared before decoder_, which is constructed from it.
  StringByteSource bytes_;
  KeyDecoder decoder_;
  bool takes_text_;
  // Counts the bytes handed over at once, to show that the quick way was really used.
  std::size_t taken_ = 0;
};

// All that the two ways of taking keys are compared on, except taken, which is meant to differ.
struct Outcome {
  std::vector<std::string> answers;
  std::vector<std::string> rows;
  int row = 0;
  int column = 0;
  long scrolls = 0;
  std::string transcript;
  bool broken = false;
  std::size_t taken = 0;
};

// Answers to "? " prompts until the keys run out (the break of their end).
Outcome Answer(const std::vector<std::string>& bursts, bool takes_text, bool echoes) {
  Outcome outcome;
  DecodedKeyboard keyboard(bursts, takes_text);
  StreamDisplay display([&outcome](std::string_view text) { outcome.transcript += text; }, echoes);
  MemoryDevices devices;
  Console console(keyboard, display, devices, false);
  try {
    // Only an exception leaves this loop. A line cut off by the break is not added to the answers,
    // but its trace remains in the screen and the transcript.
    for (;;) outcome.answers.push_back(ReadLine(console, "", true, {ItemKind::Text})[0].text);
  } catch (const BreakSignal&) {
    outcome.broken = true;
  }
  // Lets the display write what it still has to show before the transcript is compared.
  display.Show(console.screen);
  for (int r = 1; r <= Screen::kRows; ++r) outcome.rows.push_back(console.screen.RowText(r));
  outcome.row = console.screen.Row();
  outcome.column = console.screen.Column();
  outcome.scrolls = console.screen.Scrolls();
  outcome.taken = keyboard.Taken();
  return outcome;
}

// Each burst is a separate string for the byte source, so a case can split its keys into several
// arrivals.
struct Case {
  const char* what;
  std::vector<std::string> bursts;
};

TEST(ArrivedText, TakenAtOnceItEndsAsKeyByKey) {
  // Forty answers, "0.25", "37.25", "74.25" and so on, more than the screen has rows.
  const std::string kManyAnswers = [] {
    std::string keys;
    for (int k = 0; k < 40; ++k) keys += std::to_string(k * 37 % 1000) + ".25\r";
    return keys;
  }();
  // The widths count the two columns of the "? " prompt: 78 letters end at column 80, and 158 fill
  // two rows. Some literals are split because a hex escape takes every hex digit after it: "\x7f"
  // joined to "fg" would read as \x7ff.
  const Case kCases[] = {
      {"answers that scroll the screen", {kManyAnswers}},
      {"a line that wraps past column 80", {std::string(100, 'w') + "\r"}},
      {"a line that fills row 80 exactly", {std::string(78, 'w') + "\r"}},
      {"a line that wraps on the last row", {std::string(23, '\r') + std::string(170, 'w') + "\r"}},
      {"more than 255 characters", {std::string(300, 'a') + "\r"}},
      {"edits between the typed runs", {"abc\x1b[D\x1b[DX" "yz\x1b[F" "de\x7f\x7f" "fg\r"}},
      {"insert mode, then the end again", {"12345\x1b[H\x1b[2~ab\x1b[F" "cd\r"}},
      {"a wrapped line shortened and typed again",
       {std::string(23, '\r') + std::string(158, 'w') + "ab\x7f\x7f\x7f" "c\x1b[D\x1b[D\x1b[3~\x1b[F" "d\r"}},
      {"tab, a refused key and letters beyond ASCII", {"ab\tc\x01" "d\xc3\xb1" "e\r"}},
      {"a typist's pauses", {"12", "34\r", "5", "6\r"}},
      {"Esc erasing, then the line again", {"abc\x1b", "def\r"}},
      {"the break in the middle of a line", {"x\ry\x03" "zz\r"}},
      {"a line the input's end cuts off", {"1\r23"}},
  };
  for (const Case& c : kCases) {
    for (const bool echoes : {false, true}) {
      // Names the case in a failure's message, as all cases share the same checks.
      SCOPED_TRACE(std::string(c.what) + (echoes ? ", echoed" : ""));
      const Outcome key_by_key = Answer(c.bursts, false, echoes);
      const Outcome at_once = Answer(c.bursts, true, echoes);
      // Without this the test would also pass if no text were ever taken at once, since both runs
      // would then go key by key.
      EXPECT_GT(at_once.taken, 0u);
      EXPECT_EQ(at_once.answers, key_by_key.answers);
      EXPECT_EQ(at_once.rows, key_by_key.rows);
      EXPECT_EQ(at_once.row, key_by_key.row);
      EXPECT_EQ(at_once.column, key_by_key.column);
      EXPECT_EQ(at_once.scrolls, key_by_key.scrolls);
      EXPECT_EQ(at_once.transcript, key_by_key.transcript);
      EXPECT_EQ(at_once.broken, key_by_key.broken);
    }
  }
}

}  // namespace
}  // namespace plinar::testing
