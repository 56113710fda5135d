#include "exact_digits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plinar::reference {
namespace {

// No double has more significant digits than this in its exact decimal
// expansion, so printing this many shows every digit and rounds none.
constexpr int kExactDigits = 767;

}  // namespace

SixteenDigits ExactRoundedDigits(double magnitude) {
  char buffer[kExactDigits + 16];
  std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, magnitude);
  const char* mark = std::strchr(buffer, 'e');
  int exponent = std::atoi(mark + 1);
  // Only the digits are taken, so the locale's decimal point does not matter.
  std::string digits;
  for (const char* c = buffer; c != mark; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  // Half up at the 16th digit; a carry out of the first moves the exponent.
  const bool up = digits[16] >= '5';
  digits.resize(16);
  if (up) {
    std::size_t k = 16;
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k > 0) {
      ++digits[k - 1];
    } else {
      digits[0] = '1';
      ++exponent;
    }
  }
  SixteenDigits sixteen{};
  digits.copy(sixteen.digits.data(), 16);
  sixteen.exponent = exponent;
  return sixteen;
}

}  // namespace plinar::reference
