// The growing text: pieces and bytes in their order, a text kept whole as
// its room grows.
#include "console/text_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace plinar {
namespace {

std::string Letters(std::size_t n) {
  std::string text;
  for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('a' + k % 26);
  return text;
}

TEST(TextBuffer, PiecesAndBytesFollowOneAnother) {
  TextBuffer text(64);
  EXPECT_TRUE(text.Empty());
  text.Append("Elija ");
  text.Append('\n');
  text.Append(std::string_view());
  text.Append("opción");
  EXPECT_EQ(text.Text(), "Elija \nopción");
  EXPECT_EQ(text.Size(), text.Text().size());
  text.Clear();
  EXPECT_TRUE(text.Empty());
  text.Append("x");
  EXPECT_EQ(text.Text(), "x");
}

TEST(TextBuffer, ATextBeyondItsRoomIsKeptWhole) {
  // A room filled exactly, then passed by a byte, by a piece, by a piece
  // larger than twice the room.
  struct Case {
    std::size_t before;
    std::size_t piece;
  };
  for (const Case c : {Case{8, 1}, Case{5, 7}, Case{0, 40}, Case{3, 100}}) {
    TextBuffer text(8);
    std::string expected = Letters(c.before);
    text.Append(expected);
    const std::string piece = std::string(c.piece, 'Z');
    if (c.piece == 1) {
      text.Append('Z');
    } else {
      text.Append(piece);
    }
    expected += piece;
    text.Append("end");
    expected += "end";
    EXPECT_EQ(text.Text(), expected) << c.before << " " << c.piece;
  }
}

}  // namespace
}  // namespace plinar
