// The screen on a terminal while keys are waiting: the paint is put off until
// they run out, then the changes go out once, with one bell for the keys
// refused in between; a letter typed at the cursor is its own bytes.
#include "platform/tty_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace plinar {
namespace {

// A terminal that keeps what it receives: the reading end of a pipe.
struct Terminal {
  Terminal() {
    EXPECT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
  }
  ~Terminal() {
    close(fds[0]);
    close(fds[1]);
  }
  // What arrived since the last look.
  std::string Received() {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
  }
  int fds[2] = {-1, -1};
};

class PaintWhenIdle : public ::testing::Test {
 protected:
  PaintWhenIdle() { display.PaintWhenIdle([this] { return waiting; }); }
  void Type(unsigned char c) { screen.Put(c); }

  Terminal terminal;
  ScreenOutput output{terminal.fds[1]};
  TtyDisplay display{output, TextEncoding::Utf8};
  Screen screen;
  bool waiting = false;
};

TEST_F(PaintWhenIdle, AShowWhileKeysWaitWritesNothingUntilTheyRunOut) {
  display.Show(screen);
  ASSERT_FALSE(terminal.Received().empty());  // the first paint, whole
  waiting = true;
  for (unsigned char c : std::string("12,5")) {
    Type(c);
    display.Show(screen);
  }
  display.Bell();
  display.Bell();
  EXPECT_EQ(terminal.Received(), "");
  display.ShowDeferred();
  EXPECT_EQ(terminal.Received(), "12,5\a");
  // Nothing was put off since.
  display.ShowDeferred();
  EXPECT_EQ(terminal.Received(), "");
}

TEST_F(PaintWhenIdle, ShowPaintsOnceNoKeyWaits) {
  display.Show(screen);
  terminal.Received();
  waiting = true;
  Type('7');
  display.Show(screen);
  waiting = false;
  Type('8');
  display.Show(screen);
  EXPECT_EQ(terminal.Received(), "78");
}

TEST_F(PaintWhenIdle, ALetterTypedAtTheEndOfAnAnswerIsAtMostEightBytes) {
  for (unsigned char c : std::string("Grado? ")) Type(c);
  display.Show(screen);
  terminal.Received();
  for (unsigned char c : std::string("1\xa4" "0")) {  // "ñ" is two bytes in UTF-8
    Type(c);
    display.Show(screen);
    const std::string bytes = terminal.Received();
    EXPECT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), 8u) << "after " << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace plinar
