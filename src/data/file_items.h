// Items read back from a data file: numbers in the file's order, separated
// by commas, blanks or line ends in any mix. The file is read a piece at a
// time as the items need it, so a file of any size takes little memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "console/keyboard.h"
#include "runtime/fatal_error.h"
#include "runtime/number_syntax.h"

namespace plinar {

class FileItems {
 public:
  // The keyboard is looked at after every kBreakEvery bytes of the file: the
  // break key typed during a long load breaks it.
  static constexpr std::uint64_t kBreakEvery = 1 << 16;
  // The characters of one item that are read; the rest of a longer item is
  // passed over. No number is written so long, and the memory stays bounded
  // whatever the file holds.
  static constexpr std::size_t kLongestItem = 1 << 16;

  FileItems(FileReader& reader, Keyboard& keyboard) : reader_(reader), keyboard_(keyboard) {}

  // The next number item, as an Integer, Single or Double. The run ends with
  // "Input past end of file" when no item is left, "Overflow" for a number
  // out of range, "Type mismatch" for a misused type mark, with the fault of
  // the file when it cannot be read, and with "*Break*" for the break key.
  // Text in an item that is no part of a number is ignored; an item with no
  // number is 0.
  double ReadNumber(ItemKind kind, Place place);

 private:
  static constexpr int kEnd = -1;
  // The next character, every line end as one CR and NUL characters left
  // out; kEnd at the end of the file.
  int Peek(Place place);
  void Take();

  FileReader& reader_;
  Keyboard& keyboard_;
  std::string_view piece_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;
  std::uint64_t unlooked_ = 0;  // bytes read since the keyboard was looked at
  std::string item_;
};

}  // namespace plinar
