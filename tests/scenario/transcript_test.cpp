// The text a redirected output receives for a dialogue: typed lines only as
// their final text, wrapped like any text, and the refusals as on the screen.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/line_input.h"
#include "memory_devices.h"
#include "scripted_run.h"
#include "string_byte_source.h"
#include "terminal/key_decoder.h"
#include "terminal/stream_display.h"

namespace plinar::testing {
namespace {

// The transcript from the x entry's heading on.
std::string XEntryTranscript(const std::string& keys) {
  ScriptedRun run("1\r1\r" + keys);
  run.Play();
  const std::string all = run.Transcript();
  return all.substr(all.find("\fDeme los valores de x"));
}

const std::string kHeading = "\fDeme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3\n";

TEST(Transcript, TypedLinesAppearAsTheirFinalText) {
  const std::string typed = kHeading + "? 32\n? 645\n? f\n";
  EXPECT_EQ(XEntryTranscript("12\x1b[D\x1b[D" "3\r\x1b[2~45\x1b[H6\r" "f\r").substr(0, typed.size()), typed);
}

TEST(Transcript, ALongTypedLineWrapsAfterColumn80) {
  const std::string text(100, 'w');
  EXPECT_EQ(XEntryTranscript(text + "\rf\r").substr(0, kHeading.size() + 104),
            kHeading + "? " + std::string(78, 'w') + "\n" + std::string(22, 'w') + "\n");
}

TEST(Transcript, ALineFilledToColumn80GivesOneLineFeed) {
  EXPECT_EQ(XEntryTranscript(std::string(78, '7') + "\rf\r").substr(0, kHeading.size() + 81),
            kHeading + "? " + std::string(78, '7') + "\n");
}

TEST(Transcript, RefusalsAndTheBreakAreWrittenAsOnTheScreen) {
  ScriptedRun run("1\r2\r3,5\r");
  run.Play();
  const std::string all = run.Transcript();
  EXPECT_EQ(all.substr(all.find("\fDeme los valores de y")),
            "\fDeme los valores de y, 'f' para acabar, máx. 200 valores, mín. 3\n"
            "? 3,5\n\nRedo from start\n? \n*Break*\n");
}

// One answer at a "? " prompt typed on a terminal that cannot move the cursor:
// what the display writes.
std::string EchoedAnswer(const std::string& keys) {
  struct Keys : Keyboard {
    explicit Keys(std::string bytes) : source(std::move(bytes)) {}
    Key NextKey() override { return decoder.Next(); }
    void DiscardTypeAhead() override { source.Discard(); }
    StringByteSource source;
    KeyDecoder decoder{source, TextEncoding::Utf8};
  } keyboard(keys);
  std::string written;
  StreamDisplay display([&written](std::string_view text) { written += text; }, /*echoes_typing=*/true);
  MemoryDevices devices;
  Console console(keyboard, display, devices, true);
  ReadLine(console, "", true, {ItemKind::Text});
  display.Show(console.screen);
  return written;
}

TEST(Transcript, AnEchoingDisplayShowsTheTypingOnceAsItComes) {
  // The prompt at once, each key as it comes, the finished line not again.
  EXPECT_EQ(EchoedAnswer("12\x7f" "3\r"), "? 12\b \b3\n");
  EXPECT_EQ(EchoedAnswer("abc\x1b[D\x1b[DX\r"), "? abc\b \b\b \bXc\n");
}

}  // namespace
}  // namespace plinar::testing
