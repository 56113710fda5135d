#include "runtime/number_text.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plinar {
namespace {

// No double has more significant digits than this in its exact decimal
// expansion, so printing this many shows every digit and rounds none.
constexpr int kExactDigits = 767;

// Every number first keeps this many digits; integers and singles then keep 7.
constexpr int kDoubleDigits = 16;
constexpr int kSingleDigits = 7;

// |value| = d.ddd... x 10^exponent, with the digits held without the point.
struct Digits {
  std::string digits;
  int exponent;
};

Digits ExactDigits(double magnitude) {
  char buffer[kExactDigits + 16];
  std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, magnitude);
  const char* mark = std::strchr(buffer, 'e');
  Digits exact{{}, std::atoi(mark + 1)};
  // Only the digits are taken, so the locale's decimal point does not matter.
  for (const char* c = buffer; c != mark; ++c) {
    if (*c >= '0' && *c <= '9') exact.digits += *c;
  }
  return exact;
}

// Keeps the first `count` digits, adding one unit to the last when the next
// digit is 5 or more (half up); a carry out of the first digit moves the
// exponent.
void RoundHalfUp(Digits& number, std::size_t count) {
  const bool up = number.digits[count] >= '5';
  number.digits.resize(count);
  if (!up) return;
  for (std::size_t k = count; k-- > 0;) {
    if (number.digits[k] != '9') {
      ++number.digits[k];
      return;
    }
    number.digits[k] = '0';
  }
  number.digits.insert(number.digits.begin(), '1');
  number.digits.pop_back();
  ++number.exponent;
}

std::string ExponentText(int exponent) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buffer;
}

}  // namespace

std::string NumberText(double value, NumberKind kind) {
  // The program's arithmetic never lets an infinity or a not-a-number through.
  assert(std::isfinite(value));
  std::string text(1, value < 0 ? '-' : ' ');
  if (value == 0) return text + '0';

  // The 7 digits of integers and singles are rounded from the 16, not from
  // the exact value: .12345674999999999 as a single reads .1234568.
  const int p = kind == NumberKind::Double ? kDoubleDigits : kSingleDigits;
  Digits number = ExactDigits(std::fabs(value));
  RoundHalfUp(number, kDoubleDigits);
  if (p != kDoubleDigits) RoundHalfUp(number, p);
  number.digits.erase(number.digits.find_last_not_of('0') + 1);

  // |value| = D x 10^e with the n digits D.
  const std::string& d = number.digits;
  const int n = static_cast<int>(d.size());
  const int e = number.exponent - n + 1;
  if (std::abs(e) <= p && n + e <= p) {
    if (n + e <= 0) return text + '.' + std::string(-(n + e), '0') + d;
    if (e >= 0) return text + d + std::string(e, '0');
    return text + d.substr(0, n + e) + '.' + d.substr(n + e);
  }
  text += d[0];
  if (n > 1) text += '.' + d.substr(1);
  text += kind == NumberKind::Double ? 'D' : 'E';
  return text + ExponentText(number.exponent);
}

}  // namespace plinar
