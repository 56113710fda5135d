// Number items read back from a data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/file_items.h"
#include "expect_fatal.h"
#include "case_name.h"

namespace plinar {
namespace {

using namespace std::string_literals;

// A file given in pieces of a fixed size, as a host gives it; then, when
// `repeat` is set, the same bytes for ever, as a device would.
class PieceReader : public FileReader {
 public:
  explicit PieceReader(std::string bytes, std::size_t size = 4096, bool repeat = false)
      : bytes_(std::move(bytes)), size_(size), repeat_(repeat) {}
  Fault Read(std::string_view& piece) override {
    if (repeat_ && next_ == bytes_.size()) next_ = 0;
    piece = std::string_view(bytes_).substr(next_, size_);
    next_ += piece.size();
    read_ += piece.size();
    return {};
  }
  std::size_t read_ = 0;

 private:
  std::string bytes_;
  std::size_t size_;
  bool repeat_;
  std::size_t next_ = 0;
};

class BreakKeyboard : public Keyboard {
 public:
  explicit BreakKeyboard(bool typed = false) : typed_(typed) {}
  Key NextKey() override { return keys::Char(keys::kBreak); }
  void DiscardTypeAhead() override {}
  bool BreakTyped() override {
    ++looks_;
    return typed_;
  }
  int looks_ = 0;

 private:
  bool typed_;
};

struct ItemsCase {
  std::string bytes;
  std::vector<ItemKind> kinds;
  std::vector<double> values;
};

class FileItemsRead : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(FileItemsRead, GivesTheItemsInOrder) {
  const ItemsCase& c = GetParam();
  // Wherever the pieces of the file begin and end: a CR LF, an item, a NUL
  // split between two pieces reads as in one.
  for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
    PieceReader reader(c.bytes, size);
    BreakKeyboard keyboard;
    FileItems items(reader, keyboard);
    for (std::size_t k = 0; k < c.kinds.size(); ++k)
      EXPECT_EQ(items.ReadNumber(c.kinds[k], Place::LoadPair), c.values[k]) << "item " << k << ", pieces of " << size;
  }
}

constexpr ItemKind I = ItemKind::Integer;
constexpr ItemKind D = ItemKind::Double;
constexpr ItemKind S = ItemKind::Single;

INSTANTIATE_TEST_SUITE_P(
    Separators, FileItemsRead,
    ::testing::Values(ItemsCase{" 1.5           2.25 \r\n", {D, D}, {1.5, 2.25}}, ItemsCase{"1.5,2.25", {D, D}, {1.5, 2.25}},
                      ItemsCase{"1 , 2\r\n3", {D, D, D}, {1, 2, 3}},
                      ItemsCase{"1,,2", {D, D, D}, {1, 0, 2}},                // an empty item is 0
                      ItemsCase{"1\r\n\r\n\r\n2", {D, D}, {1, 2}},            // empty lines hold no item
                      ItemsCase{"1,\r\n2", {D, D}, {1, 2}},                   // a comma before the line end
                      ItemsCase{"1\n2\r3\r\n4", {D, D, D, D}, {1, 2, 3, 4}},  // every kind of line end
                      ItemsCase{"1\0 2\0"s, {D, D}, {1, 2}},                  // NUL is no character
                      ItemsCase{"1\0002"s, {D}, {12}},
                      ItemsCase{"12abc 3x4", {D, D}, {12, 3}},  // what is no part of the number is ignored
                      ItemsCase{"abc,7", {D, D}, {0, 7}},       // no number in it: 0
                      ItemsCase{"1\t2", {D}, {12}},             // a tab separates nothing
                      ItemsCase{"&HFF,&O17,-&H1", {I, I, D}, {255, 15, -1}},
                      ItemsCase{"2.5,3.5,-2.5,-0.5", {I, I, I, I}, {2, 4, -2, -0.0}},
                      ItemsCase{"32767,-32768,32766.5", {I, I, I}, {32767, -32768, 32766}},
                      ItemsCase{"0.1", {S}, {static_cast<double>(0.1f)}},
                      ItemsCase{"1D-2 2e3 12%", {D, D, D}, {0.01, 2000, 12}}),
                         test_names::NameFrom<&ItemsCase::bytes>());

// The reads-th item of the bytes ends the run with the code, at the place
// that asked for it.
void ExpectReadFails(const std::string& bytes, int reads, ItemKind kind, ErrorCode code) {
  SCOPED_TRACE("\"" + bytes + "\"");
  PieceReader reader(bytes, 2);
  BreakKeyboard keyboard;
  FileItems items(reader, keyboard);
  for (int k = 0; k + 1 < reads; ++k) items.ReadNumber(kind, Place::LoadCount);
  EXPECT_FATAL(items.ReadNumber(kind, Place::LoadSettings), code, Place::LoadSettings);
}

TEST(FileItems, AnItemAskedForWhenNothingIsLeftIsPastTheEnd) {
  ExpectReadFails("", 1, D, ErrorCode::InputPastEndOfFile);
  ExpectReadFails("1", 2, D, ErrorCode::InputPastEndOfFile);
  ExpectReadFails("1 \r\n  \r\n\n", 2, D, ErrorCode::InputPastEndOfFile);
  ExpectReadFails("1,", 2, D, ErrorCode::InputPastEndOfFile);
}

TEST(FileItems, ANumberOutOfRangeIsAnOverflow) {
  ExpectReadFails("32768", 1, I, ErrorCode::Overflow);
  ExpectReadFails("-32768.6", 1, I, ErrorCode::Overflow);
  ExpectReadFails("32767.5", 1, I, ErrorCode::Overflow);  // rounds to the even 32768
  ExpectReadFails("1 1e400", 2, D, ErrorCode::Overflow);
  ExpectReadFails("1e39", 1, S, ErrorCode::Overflow);
}

TEST(FileItems, AMisusedTypeMarkIsATypeMismatch) {
  ExpectReadFails("1.5%", 1, D, ErrorCode::TypeMismatch);
  ExpectReadFails("1e10&", 1, D, ErrorCode::TypeMismatch);
}

// A file that fails part-way: the fault ends the run where the item stands.
class FailingReader : public FileReader {
 public:
  Fault Read(std::string_view& piece) override {
    if (given_) return ErrorCode::DeviceIoError;
    given_ = true;
    piece = "1,";
    return {};
  }

 private:
  bool given_ = false;
};

TEST(FileItems, AFileThatCannotBeReadEndsTheRunWithItsFault) {
  FailingReader reader;
  BreakKeyboard keyboard;
  FileItems items(reader, keyboard);
  EXPECT_EQ(items.ReadNumber(D, Place::LoadCount), 1);
  EXPECT_FATAL(items.ReadNumber(D, Place::LoadPair), ErrorCode::DeviceIoError, Place::LoadPair);
}

TEST(FileItems, AnEndlessItemIsReadFromItsStartAndTheBreakKeyEndsIt) {
  // Digits for ever, as from a device: the keyboard is looked at every so
  // often, and the break key typed ends the read.
  PieceReader reader("1", 4096, /*repeat=*/true);
  BreakKeyboard keyboard(/*typed=*/true);
  FileItems items(reader, keyboard);
  EXPECT_THROW(items.ReadNumber(D, Place::LoadPair), BreakSignal);
  EXPECT_EQ(keyboard.looks_, 1);
  EXPECT_EQ(reader.read_, FileItems::kBreakEvery);
}

TEST(FileItems, TheKeyboardIsLookedAtOnlyInAFileLongerThanAFewPieces) {
  const std::string blanks(FileItems::kBreakEvery * 3, ' ');
  for (const auto& [bytes, looks] : {std::pair{"5 " + blanks + "7", 3}, std::pair{std::string(" 5 7 "), 0}}) {
    PieceReader reader(bytes);
    BreakKeyboard keyboard;
    FileItems items(reader, keyboard);
    EXPECT_EQ(items.ReadNumber(D, Place::LoadPair), 5);
    EXPECT_EQ(items.ReadNumber(D, Place::LoadPair), 7);
    EXPECT_EQ(keyboard.looks_, looks) << bytes.size() << " bytes";
  }
}

TEST(FileItems, AnItemLongerThanTheLongestReadIsReadFromItsStart) {
  // Its end, past the longest item, is passed over: the number is what the
  // start spells (here zeros alone), and the next item follows as always.
  PieceReader reader(std::string(FileItems::kLongestItem, '0') + "5,7");
  BreakKeyboard keyboard;
  FileItems items(reader, keyboard);
  EXPECT_EQ(items.ReadNumber(D, Place::LoadPair), 0);
  EXPECT_EQ(items.ReadNumber(D, Place::LoadPair), 7);
}

}  // namespace
}  // namespace plinar
