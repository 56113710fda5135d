// The bytes of a descriptor around a wait: what the screen held goes out
// before a wait blocks, and a screen gone ends the input.
#include "platform/fd_byte_source.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "string_byte_source.h"
#include "terminal/key_decoder.h"

namespace plinar {
namespace {

struct Keys {
  Keys() { EXPECT_EQ(pipe(fds), 0); }
  ~Keys() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  void Type(std::string_view bytes) { EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  int fds[2] = {-1, -1};
};

// A wait that must not block returns before this with a fault to show.
constexpr int kLongMs = 2000;

TEST(FdByteSource, HeldOutputGoesOutOnlyWhenTheWaitWouldBlock) {
  Keys keys;
  int flushes = 0;
  FdByteSource source(keys.fds[0], -1, {.before_block = [&] { ++flushes; }});
  keys.Type("12");
  EXPECT_EQ(source.Next(-1), '1');
  EXPECT_EQ(source.Next(-1), '2');
  EXPECT_EQ(flushes, 0);
  // A look that does not wait holds the output back too.
  EXPECT_EQ(source.Next(0), ByteSource::kTimeout);
  EXPECT_EQ(flushes, 0);
  EXPECT_EQ(source.Next(10), ByteSource::kTimeout);
  EXPECT_EQ(flushes, 1);
}

TEST(FdByteSource, AScreenGoneEndsTheInputThoughKeysWait) {
  Keys keys;
  bool gone = false;
  FdByteSource source(keys.fds[0], -1, {.screen_gone = [&] { return gone; }});
  keys.Type("ab");
  EXPECT_EQ(source.Next(-1), 'a');
  gone = true;
  EXPECT_EQ(source.Next(-1), ByteSource::kEndOfInput);
  EXPECT_EQ(source.Next(-1), ByteSource::kEndOfInput);
}

TEST(FdByteSource, AScreenFoundGoneAtTheFlushEndsTheInputWithoutWaiting) {
  Keys keys;
  bool gone = false;
  FdByteSource source(keys.fds[0], -1,
                      {.before_block = [&] { gone = true; }, .screen_gone = [&] { return gone; }});
  EXPECT_EQ(source.Next(kLongMs), ByteSource::kEndOfInput);
}

TEST(FdByteSource, TheEndOfThePipeEndsTheInput) {
  Keys keys;
  FdByteSource source(keys.fds[0], -1, {});
  keys.Type("x");
  close(keys.fds[1]);
  keys.fds[1] = -1;
  EXPECT_EQ(source.Next(-1), 'x');
  EXPECT_EQ(source.Next(-1), ByteSource::kEndOfInput);
}

// The printable bytes already in the buffer go at once, up to the limit asked
// for; a control byte, the suspend key, a byte not yet read and a screen
// gone end them.
TEST(FdByteSource, GivesThePrintableBytesThatHaveArrived) {
  Keys keys;
  bool gone = false;
  FdByteSource source(keys.fds[0], 'z', {.screen_gone = [&] { return gone; }});
  EXPECT_EQ(source.TakeArrivedText(10), "");  // nothing read yet
  keys.Type("ab1 ~\r\x7f" "cyzw");
  EXPECT_EQ(source.Next(-1), 'a');
  EXPECT_EQ(source.TakeArrivedText(2), "b1");
  EXPECT_EQ(source.TakeArrivedText(10), " ~");
  EXPECT_EQ(source.TakeArrivedText(10), "");
  EXPECT_EQ(source.Next(-1), '\r');
  EXPECT_EQ(source.Next(-1), 0x7F);
  EXPECT_EQ(source.TakeArrivedText(10), "cy");
  EXPECT_EQ(source.TakeArrivedText(10), "");  // the suspend key is no text
  gone = true;
  EXPECT_EQ(source.TakeArrivedText(10), "");
}

// Bytes that have all arrived, and then the input's end, on every host:
// preloaded, with no descriptor behind them. A wait for more ends the input:
// the wait's flush finds the screen gone, or the descriptor is refused.
class ArrivedBytes {
 public:
  explicit ArrivedBytes(std::string_view bytes)
      : source_(-1, -1, {.before_block = [this] { ended_ = true; }, .screen_gone = [this] { return ended_; }}) {
    source_.Preload(bytes);
  }
  FdByteSource& source() { return source_; }

 private:
  bool ended_ = false;
  FdByteSource source_;
};

// The arrived text ends at the first byte that is no text, wherever that
// stands: the bytes on either side of the printable range, and those with
// the high bit set; the text before it holds the range's own edges.
TEST(FdByteSource, ArrivedTextEndsAtTheFirstByteThatIsNoText) {
  for (const char stop : {'\x00', '\x1f', '\x7f', '\x80', '\xfe', '\xff'}) {
    for (std::size_t before = 0; before <= 17; ++before) {
      std::string bytes;
      for (std::size_t k = 0; k < before; ++k) bytes += " ~5"[k % 3];
      const std::string text = bytes;
      bytes += stop;
      bytes += "bc";
      ArrivedBytes arrived(bytes);
      const std::string where = ::testing::PrintToString(bytes);
      EXPECT_EQ(arrived.source().TakeArrivedText(100), text) << where;
      EXPECT_EQ(arrived.source().Next(-1), static_cast<unsigned char>(stop)) << where;
      EXPECT_EQ(arrived.source().TakeArrivedText(100), "bc") << where;
    }
  }
}

// However many bytes are asked for, no more go; the rest follow.
TEST(FdByteSource, ArrivedTextStopsAtTheLimit) {
  const std::string bytes = "0123456789abcdefghij\r";
  for (std::size_t most = 0; most <= 21; ++most) {
    ArrivedBytes arrived(bytes);
    const std::size_t taken = std::min<std::size_t>(most, 20);
    EXPECT_EQ(arrived.source().TakeArrivedText(most), bytes.substr(0, taken)) << most;
    EXPECT_EQ(arrived.source().TakeArrivedText(100), bytes.substr(taken, 20 - taken)) << most;
  }
}

// After a second read the buffer still holds printable bytes of the first
// beyond the new ones: they are no text that arrived.
TEST(FdByteSource, ArrivedTextEndsWithTheBytesRead) {
  Keys keys;
  FdByteSource source(keys.fds[0], -1, {});
  keys.Type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(source.Next(-1), 'a');
  EXPECT_EQ(source.TakeArrivedText(100), "bcdefghijklmnopqrstuvwxyz");
  keys.Type("XYZ");
  EXPECT_EQ(source.Next(-1), 'X');
  EXPECT_EQ(source.TakeArrivedText(100), "YZ");
}

// The keys and the arrived texts of a line's decoding, in order, to the end.
std::string Decoded(ByteSource& source) {
  KeyDecoder decoder(source, TextEncoding::Utf8);
  std::string decoded;
  for (;;) {
    decoded += '[';
    decoded += decoder.TakeArrivedText(80);
    decoded += ']';
    const Key key = decoder.Next();
    if (keys::IsBreak(key)) return decoded;
    decoded += static_cast<char>(key.code);
  }
}

// The descriptor's arrived texts, around the byte the decoder reads after a
// carriage return, give the keys a source that cannot tell what has arrived
// gives: the same keys, the same texts in the same pieces.
TEST(FdByteSource, ArrivedTextsDecodeAsTheKeysOfASourceThatCannotTell) {
  for (const std::string bytes : {"12\r3.5\r\n4\r\r5\n\rx", "\r\n\r\x1b[A\r7,8\r\x7f" "9", "1\r\r\n\n2\r"}) {
    ArrivedBytes arrived(bytes);
    testing::StringByteSource kept(bytes);
    EXPECT_EQ(Decoded(arrived.source()), Decoded(kept)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace plinar
