// The start-up questions to the terminal: the reading of the answers, the way
// chosen, and the probe against a pseudo-terminal that answers as terminals
// with and without Sixel and kitty graphics do, or not at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal_probe.h"
#include "terminal/terminal_replies.h"

namespace plinar {
namespace {

// Each call starts a fresh scanner, so no half-read answer carries over from one case to the next.
// The replies are read once, after the last byte.
TerminalReplies Scan(const std::string& bytes) {
  ReplyScanner scanner;
  for (const char byte : bytes) scanner.Feed(static_cast<unsigned char>(byte));
  return scanner.Replies();
}

TEST(ReplyScanner, ReadsTheAnswersOfTerminals) {
  // The 4 among the parameters is what announces Sixel. The other numbers, 63 in front included,
  // only show that the attributes were answered.
  const TerminalReplies xterm = Scan("\x1b[?63;1;2;4;6;9;15;16;22;28c");
  EXPECT_TRUE(xterm.attributes);
  EXPECT_TRUE(xterm.sixel);
  EXPECT_FALSE(xterm.kitty);

  // Sizes come height first: 4;500;800t is an area 500 high and 800 wide, 6;20;10t a cell 20 high
  // and 10 wide. The empty parameter after 62 must not upset the reading.
  const TerminalReplies kitty = Scan("\x1b_Gi=31;OK\x1b\\\x1b[4;500;800t\x1b[6;20;10t\x1b[?62;c");
  EXPECT_TRUE(kitty.kitty);
  EXPECT_FALSE(kitty.sixel);
  EXPECT_EQ(kitty.cell_width, 10);
  EXPECT_EQ(kitty.cell_height, 20);
  EXPECT_EQ(kitty.area_width, 800);
  EXPECT_EQ(kitty.area_height, 500);
  EXPECT_TRUE(kitty.attributes);

  const TerminalReplies tmux = Scan("\x1b[?1;2c");
  EXPECT_FALSE(tmux.sixel || tmux.kitty);
  EXPECT_TRUE(tmux.attributes);
}

TEST(ReplyScanner, AnswersThatAreNotThoseAskedForCountForNothing) {
  // The id 31 matches, but only the text OK counts as a yes.
  EXPECT_FALSE(Scan("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c").kitty);
  // Parameters are compared whole and at any position: 14 is passed over, and the 4 after it
  // counts.
  EXPECT_TRUE(Scan("\x1b[?14;4c").sixel);
  EXPECT_FALSE(Scan("\x1b[4c").attributes) << "not the private form of the device attributes";
  EXPECT_FALSE(Scan("\x1b[?1;24c").sixel) << "24 is not 4";
  // The leading 4c has no escape in front of it, and the real reply lacks its closing c.
  EXPECT_FALSE(Scan("4c\x1b[?1;2").attributes) << "a reply broken off";
  // One skipped string ends with ESC and a backslash, the other with BEL, and plain letters stand
  // between them. The scanner has to find its way back after each to see the final 4.
  EXPECT_TRUE(Scan("\x1bP>|xterm\x1b\\junk\x1b]11;rgb:0/0/0\x07\x1b[?4c").sixel) << "other strings skipped";
}

TEST(ChoosePictureWay, KittyThenSixelThenBrailleThenAscii) {
  TerminalReplies both;
  both.kitty = both.sixel = true;
  EXPECT_EQ(ChoosePictureWay(both, std::nullopt, true), PictureWay::Kitty);
  TerminalReplies sixel;
  sixel.sixel = true;
  EXPECT_EQ(ChoosePictureWay(sixel, std::nullopt, false), PictureWay::Sixel);
  EXPECT_EQ(ChoosePictureWay({}, std::nullopt, true), PictureWay::Braille);
  EXPECT_EQ(ChoosePictureWay({}, std::nullopt, false), PictureWay::Ascii);
  // A forced way wins even over better ones the terminal has.
  EXPECT_EQ(ChoosePictureWay(both, PictureWay::Ascii, true), PictureWay::Ascii);
}

TEST(PictureWayNamed, TheFourNamesInEitherCase) {
  EXPECT_EQ(PictureWayNamed("kitty"), PictureWay::Kitty);
  EXPECT_EQ(PictureWayNamed("sixel"), PictureWay::Sixel);
  EXPECT_EQ(PictureWayNamed("braille"), PictureWay::Braille);
  EXPECT_EQ(PictureWayNamed("ascii"), PictureWay::Ascii);
  EXPECT_EQ(PictureWayNamed("SIXEL"), PictureWay::Sixel);
  EXPECT_EQ(PictureWayNamed("Kitty"), PictureWay::Kitty);
  EXPECT_EQ(PictureWayNamed("bRaIlLe"), PictureWay::Braille);
}

TEST(PictureWayNamed, AnyOtherNameIsNone) {
  // Nothing is trimmed and no part of a name is enough. The last name has an accented i in UTF-8,
  // two bytes that must not pass for the plain letter.
  for (const char* name : {"", "six", "sixels", " sixel", "ascii ", "png", "s\xC3\xADxel"})
    EXPECT_EQ(PictureWayNamed(name), std::nullopt) << name;
}

// A pseudo-terminal in raw mode; the test plays the terminal on its master side.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value inherited from the environment would force a way and keep the questions from being
    // asked.
    unsetenv("PLINAR_GRAPHICS");
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave_, &raw);
    // Without raw mode the terminal line would hold the answers back until a line end, echo them
    // to the master and turn the typed \r into \n.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  void TearDown() override {
    // The thread still uses master_, so it has to end before the descriptor is closed. It ends by
    // itself, since ReadSome gives up after two seconds of silence.
    if (answerer_.joinable()) answerer_.join();
    close(master_);
    close(slave_);
    unsetenv("PLINAR_GRAPHICS");
  }

  // Once the device attributes are asked for, the terminal answers with the
  // pieces, a pause between them.
  void AnswerWith(std::vector<std::string> pieces, std::chrono::milliseconds pause = std::chrono::milliseconds(20)) {
    answerer_ = std::thread([this, pieces, pause] {
      if (Asked()) {
        for (const std::string& piece : pieces) {
          EXPECT_TRUE(WriteWhole(master_, piece));
          std::this_thread::sleep_for(pause);
        }
      }
      answered_ = true;
    });
  }

  // Whether the device attributes were asked for within a while.
  bool Asked() {
    while (asked_.find("\x1b[c") == std::string::npos) {
      const std::string more = ReadSome(master_, 2000);
      if (more.empty()) return false;
      asked_ += more;
    }
    return true;
  }

  static bool WriteWhole(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
      if (put <= 0) return false;
      done += static_cast<std::size_t>(put);
    }
    return true;
  }

  // The first bytes to arrive at fd within the time.
  static std::string ReadSome(int fd, int ms) {
    pollfd wanted{fd, POLLIN, 0};
    if (poll(&wanted, 1, ms) <= 0) return "";
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
  }

  // Whatever arrives at fd within the time.
  static std::string ReadFor(int fd, int ms) {
    std::string bytes;
    // The end is fixed once and each poll waits only for what is left, so bytes that trickle in
    // cannot stretch the time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return bytes;
      pollfd wanted{fd, POLLIN, 0};
      if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) return bytes;
      char buffer[256];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }

  TerminalGraphics Probe(TextEncoding letters = TextEncoding::Utf8) {
    return ProbeTerminal(slave_, slave_, letters, typed_ahead_);
  }

  // The user's next answer reaches the program whole, and nothing else with
  // it: what of the answers the probe left is read meanwhile, so that a
  // terminal still writing them is not kept waiting.
  void ExpectNextAnswerAlone() {
    std::string arrived;
    while (answerer_.joinable() && !answered_) arrived += ReadFor(slave_, 50);
    if (answerer_.joinable()) answerer_.join();
    const std::string typed = "12\r";
    ASSERT_EQ(write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    arrived += ReadFor(slave_, 300);
    EXPECT_EQ(arrived.size() < 80 ? arrived : arrived.substr(0, 80) + "...", typed);
  }

  int master_ = -1;
  int slave_ = -1;
  std::string asked_;
  std::string typed_ahead_;

 private:
  std::atomic<bool> answered_{false};
  std::thread answerer_;
};

TEST_F(PseudoTerminal, ATerminalWithSixelGetsSixel) {
  AnswerWith({"\x1b[?63;1;2;4;6;9;15;16", ";22;28c"});
  EXPECT_EQ(Probe().way, PictureWay::Sixel);
  ExpectNextAnswerAlone();
  // asked_ belongs to the thread until the call above has joined it, so these checks must come
  // after.
  EXPECT_NE(asked_.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  EXPECT_EQ(asked_.substr(asked_.size() - 3), "\x1b[c");
}

TEST_F(PseudoTerminal, ATerminalWithKittyGraphicsGetsKittyAndTellsItsCellSize) {
  AnswerWith({"\x1b_Gi=31;O", "K\x1b\\\x1b[6;20;10t", "\x1b[?62;c"});
  const TerminalGraphics graphics = Probe();
  EXPECT_EQ(graphics.way, PictureWay::Kitty);
  EXPECT_EQ(graphics.cell_width, 10);
  EXPECT_EQ(graphics.cell_height, 20);
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, KeysTypedBeforeTheAnswersAreHandedBack) {
  // Keys stand before and between the answers. The probe must take out only the answers and keep
  // the keys in order: "1\r" and "2" give "1\r2".
  AnswerWith({"1\r", "\x1b_Gi=31;OK\x1b\\", "2", "\x1b[?62;c"});
  EXPECT_EQ(Probe().way, PictureWay::Kitty);
  EXPECT_EQ(typed_ahead_, "1\r2");
  ExpectNextAnswerAlone();
}

// Read with the last answer or after it, a key reaches the keyboard once, in
// its place.
TEST_F(PseudoTerminal, AKeyTypedRightAfterTheAnswersIsKeptInOrder) {
  AnswerWith({"1", "\x1b[?62;c2\r"});
  EXPECT_EQ(Probe().way, PictureWay::Braille);
  EXPECT_EQ(typed_ahead_ + ReadFor(slave_, 300), "12\r");
}

// A reply that has begun within the time for answers is read to its end,
// however late that comes (within the bound), and nothing of it is left for
// the first prompt.
TEST_F(PseudoTerminal, AReplySplitAcrossTheTimeForAnswersIsReadWhole) {
  AnswerWith({"\x1b[?62", ";4c"}, std::chrono::milliseconds(500));
  EXPECT_EQ(Probe().way, PictureWay::Sixel);
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, AReplyOf300KilobytesIsReadWhole) {
  AnswerWith({"\x1b_Gi=31;EINVAL:" + std::string(300 * 1024, 'x') + "\x1b\\", "\x1b[?62;4c"});
  EXPECT_EQ(Probe().way, PictureWay::Sixel);
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, AReplyThatNeverEndsIsReadNoLongerThanTheBoundAndIsNotTyped) {
  AnswerWith({"1\r", "\x1b[?62;4"});
  EXPECT_EQ(Probe().way, PictureWay::Braille);
  EXPECT_EQ(typed_ahead_, "1\r");
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, ATerminalWithNeitherGetsBrailleInUtf8) {
  AnswerWith({"\x1b[?1;2c"});
  EXPECT_EQ(Probe().way, PictureWay::Braille);
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, ATerminalWithNeitherGetsAsciiInOtherCharacterSets) {
  // The kitty question is answered here, but with an error, which counts the same as no support.
  AnswerWith({"\x1b_Gi=31;EINVAL:bad\x1b\\", "\x1b[?1;2c"});
  EXPECT_EQ(Probe(TextEncoding::Latin1).way, PictureWay::Ascii);
  ExpectNextAnswerAlone();
}

// A terminal that answers nothing is given up on: the probe returns (a probe
// that waited for ever would hang the test), and how long it takes is the
// bench's business, not a test's on a machine that may be busy.
TEST_F(PseudoTerminal, ASilentTerminalIsGivenUpOn) {
  EXPECT_EQ(Probe().way, PictureWay::Braille);
  EXPECT_NE(ReadFor(master_, 100).find("\x1b[c"), std::string::npos) << "the questions went out";
  ExpectNextAnswerAlone();
}

TEST_F(PseudoTerminal, AForcedWayAsksNothing) {
  setenv("PLINAR_GRAPHICS", "sixel", 1);
  EXPECT_EQ(Probe().way, PictureWay::Sixel);
  EXPECT_EQ(ReadFor(master_, 100), "");
}

TEST_F(PseudoTerminal, AnUnknownForcedWayIsIgnored) {
  setenv("PLINAR_GRAPHICS", "vga", 1);
  AnswerWith({"\x1b[?62;4c"});
  EXPECT_EQ(Probe().way, PictureWay::Sixel);
}

TEST(TerminalProbe, NothingIsAskedWhenInputOrOutputIsNotATerminal) {
  // This test does not use the fixture, so it clears the variable itself.
  unsetenv("PLINAR_GRAPHICS");
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  std::string typed_ahead;
  EXPECT_EQ(ProbeTerminal(pipe_fds[0], pipe_fds[1], TextEncoding::Utf8, typed_ahead).way, PictureWay::Braille);
  // With the write end closed, an empty pipe reads as end of file, 0. Left open, the read would
  // wait forever.
  close(pipe_fds[1]);
  char byte;
  EXPECT_EQ(read(pipe_fds[0], &byte, 1), 0) << "nothing was written";
  close(pipe_fds[0]);
}

}  // namespace
}  // namespace plinar
