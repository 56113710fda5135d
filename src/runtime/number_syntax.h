// The number syntax shared by typed lines, the x and y entry texts, data
// file items and the built-in list, and the check of a typed line.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/number_text.h"

namespace plinar {

enum class NumberFault { None, Overflow, TypeMismatch };

struct ScannedNumber {
  double value = 0;      // 0 when no number was found
  std::size_t end = 0;   // first position not taken by the number
  NumberFault fault = NumberFault::None;
};

// Reads one number from text[start...]: blanks, tabs, CR and LF are ignored
// wherever they stand; sign, digits, one point, "E"/"D" exponent; "&H", "&O"
// and "&" forms; one type mark "%", "&", "!" or "#". The decimal digits become
// the nearest number of the given precision (Single or Double), correctly
// rounded. A text with no number gives 0 and leaves end after the blanks.
ScannedNumber ScanNumber(std::string_view text, std::size_t start, NumberKind precision);

enum class ItemKind { Integer, Single, Double, Text };

struct InputValue {
  double number = 0;  // integer, single and double items
  std::string text;   // text items
};

enum class LineVerdict { Accepted, Refused, Overflow, TypeMismatch };

// Splits a typed line into the requested items and checks it. values holds
// one value a kind; once the line is accepted, each has its item: the number
// of a number item, the text of a text item (the other part is left alone).
LineVerdict CheckLine(std::string_view line, std::span<const ItemKind> kinds, std::span<InputValue> values);

}  // namespace plinar
