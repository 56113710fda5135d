// The one way a number becomes text, on the screen, the printer and in files.
#pragma once
#include <cstdint>
#include <string>

namespace plinar {

enum class NumberKind { Integer, Single, Double };

// Sign position ("-" or a blank) and the digits; the item's trailing blank
// is not included. Integer and single values keep 7 significant digits and
// use "E" in the exponent form, doubles keep 16 and use "D".
std::string NumberText(double value, NumberKind kind);

}  // namespace plinar
