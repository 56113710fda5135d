// Items read back from a data file: numbers in the file's order, separated
// by commas, blanks or line ends in any mix.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fatal_error.h"
#include "runtime/number_syntax.h"

namespace plinar {

class FileItems {
 public:
  explicit FileItems(std::string_view bytes);

  // The next number item, as an Integer, Single or Double. The run ends with
  // "Input past end of file" when no item is left, "Overflow" for a number
  // out of range, "Type mismatch" for a misused type mark. Text in an item
  // that is no part of a number is ignored; an item with no number is 0.
  double ReadNumber(ItemKind kind, Place place);

 private:
  std::string bytes_;  // every line end as one CR; NUL characters left out
  std::size_t pos_ = 0;
};

}  // namespace plinar
