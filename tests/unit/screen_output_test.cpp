// Standard output as the screen reaches it: a stream's text held until the
// program is about to wait, a terminal's frame at once, and a screen that
// went away noticed.
#include "platform/screen_output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace plinar {
namespace {

// A pipe whose read end never waits.
struct Pipe {
  Pipe() {
    EXPECT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  std::string Read() {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }
  void CloseReadEnd() {
    close(fds[0]);
    fds[0] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(ScreenOnDescriptor, HeldTextGoesOutOnlyAtTheFlush) {
  Pipe pipe;
  ScreenOutput output(pipe.fds[1]);
  output.Hold("Elija ");
  output.Hold("opción : ");
  EXPECT_EQ(pipe.Read(), "");
  output.Flush();
  EXPECT_EQ(pipe.Read(), "Elija opción : ");
  output.Flush();
  EXPECT_EQ(pipe.Read(), "");
  EXPECT_FALSE(output.Gone());
}

TEST(ScreenOnDescriptor, AWriteGoesOutAtOnceAfterWhatWasHeld) {
  Pipe pipe;
  ScreenOutput output(pipe.fds[1]);
  output.Hold("a");
  output.Write("b");
  EXPECT_EQ(pipe.Read(), "ab");
}

TEST(ScreenOnDescriptor, MuchHeldTextGoesOutWithoutAWait) {
  // Keys from a pipe may never let the program wait for one.
  Pipe pipe;
  ScreenOutput output(pipe.fds[1]);
  const std::string line(100, 'x');
  std::size_t held = 0;
  while (held < 64 * 1024 && pipe.Read().empty()) {
    output.Hold(line);
    held += line.size();
  }
  EXPECT_LT(held, 64 * 1024u);
}

TEST(ScreenOnDescriptor, AClosedPipeIsAScreenGone) {
  signal(SIGPIPE, SIG_IGN);  // as the program has it
  Pipe pipe;
  pipe.CloseReadEnd();
  ScreenOutput output(pipe.fds[1]);
  output.Hold("text");
  EXPECT_FALSE(output.Gone());
  output.Flush();
  EXPECT_TRUE(output.Gone());
}

TEST(ScreenOnDescriptor, ADiskWithNoRoomIsAScreenGone) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ScreenOutput output(full);
  output.Write("text");
  EXPECT_TRUE(output.Gone());
  close(full);
}

TEST(ScreenOnDescriptor, AClosedDescriptorIsGoneFromTheStartAndKeepsItsNumber) {
  Pipe pipe;
  const int number = dup(pipe.fds[1]);
  ASSERT_GE(number, 0);
  close(number);
  ScreenOutput output(number);
  EXPECT_TRUE(output.Gone());
  // No file opened later can land on the screen's number.
  EXPECT_NE(fcntl(number, F_GETFD), -1);
  const int next = open("/dev/null", O_RDONLY);
  EXPECT_NE(next, number);
  close(next);
  close(number);
}

}  // namespace
}  // namespace plinar
