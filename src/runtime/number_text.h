// The one way a number becomes text, on the screen, the printer and in files.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace plinar {

enum class NumberKind { Integer, Single, Double };

// Sign position ("-" or a blank) and the digits; the item's trailing blank
// is not included. Integer and single values keep 7 significant digits and
// use "E" in the exponent form, doubles keep 16 and use "D".
std::string NumberText(double value, NumberKind kind);

// The two steps of NumberText, apart so that the digits can be held against
// the exact decimal expansion of the value.

// A positive magnitude as d.ddd... x 10^exponent: its 16 most significant
// decimal digits, rounded half up from the exact value.
struct SixteenDigits {
  std::array<char, 16> digits;
  int exponent;
};
SixteenDigits RoundedDigits(double magnitude);

// The text of a non-zero value of that sign whose magnitude has those digits.
std::string NumberText(bool negative, const SixteenDigits& sixteen, NumberKind kind);

}  // namespace plinar
