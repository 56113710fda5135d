// The screen on a terminal is painted when the program waits: the changes of
// all the keys taken meanwhile go out once, with one bell for the keys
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

class PaintBeforeWait : public ::testing::Test {
 protected:
  void Type(unsigned char c) { screen.Put(c); }
  // A Show, then the paint of the program's next wait.
  std::string ShowAndWait() {
    display.Show(screen);
    display.ShowDeferred();
    return terminal.Received();
  }

  Terminal terminal;
  ScreenOutput output{terminal.fds[1]};
  TtyDisplay display{output, TextEncoding::Utf8};
  Screen screen;
};

TEST_F(PaintBeforeWait, ShowsWriteNothingUntilTheProgramWaitsThenTheChangesGoOnce) {
  ASSERT_FALSE(ShowAndWait().empty());  // the first paint, whole
  for (unsigned char c : std::string("12,5")) {
    Type(c);
    display.Show(screen);
  }
  display.Bell();
  display.Bell();
  EXPECT_EQ(terminal.Received(), "");
  display.ShowDeferred();
  EXPECT_EQ(terminal.Received(), "12,5\a");
  // Nothing was shown since.
  display.ShowDeferred();
  EXPECT_EQ(terminal.Received(), "");
}

TEST_F(PaintBeforeWait, ALetterTypedAtTheEndOfAnAnswerIsAtMostEightBytes) {
  for (unsigned char c : std::string("Grado? ")) Type(c);
  ShowAndWait();
  for (unsigned char c : std::string("1\xa4" "0")) {  // "ñ" is two bytes in UTF-8
    Type(c);
    const std::string bytes = ShowAndWait();
    EXPECT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), 8u) << "after " << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace plinar
