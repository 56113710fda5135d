// The lenient conversion of an x or y answer of the entry loops.
#pragma once
#include <string_view>

namespace plinar {

// What the start of the text reads as a number; 0 when it forms none. A value
// beyond the double range ends the run with "Overflow", a misused "%" or "&"
// type mark with "Type mismatch".
double TextToNumber(std::string_view text);

}  // namespace plinar
