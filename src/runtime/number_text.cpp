#include "runtime/number_text.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "runtime/decimal_conversion.h"

namespace plinar {
namespace {

// Every number first keeps this many digits; integers and singles then keep 7.
constexpr int kDoubleDigits = 16;
constexpr int kSingleDigits = 7;

constexpr std::uint64_t kTenTo16 = 10'000'000'000'000'000;
constexpr std::uint64_t kTenTo17 = 10 * kTenTo16;

// A magnitude whose exact expansion has exactly 17 significant digits, the
// last a 5: digits x 10^(exponent - 16). For any other magnitude digits is 0.
struct Tie {
  std::uint64_t digits;
  int exponent;
};

// The library rounds the digits from the exact value too, but a tie goes to
// the even neighbour there and up here; ties are found apart.
Tie SeventeenDigitTie(double magnitude) {
  const auto bits = BitsOf(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  // magnitude = m x 2^q with m odd.
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  q += zeros;
  // A whole magnitude below 10^16 has 16 digits at most. From there on,
  // beyond 2^53, doubles are multiples of a higher power of two than of
  // ten: after its trailing zeros a whole magnitude ends in an even digit,
  // never in 5.
  if (q >= 0) return {};
  // m x 2^q = m x 5^-q x 10^q: the exact digits are those of m x 5^-q, an odd
  // number ending in 5. 5^25 alone has 18 digits.
  const int k = -q;
  if (k > 24) return {};
  std::uint64_t five_to_k = 1;
  for (int i = 0; i < k; ++i) five_to_k *= 5;
  if (m > (kTenTo17 - 1) / five_to_k) return {};
  const std::uint64_t digits = m * five_to_k;
  if (digits < kTenTo16) return {};
  return {digits, 16 - k};
}

// Keeps the first `count` digits, adding one unit to the last when the next
// digit is 5 or more (half up); a carry out of the first digit moves the
// exponent.
void RoundHalfUp(SixteenDigits& number, int count) {
  const bool up = number.digits[count] >= '5';
  for (int k = count; k < kDoubleDigits; ++k) number.digits[k] = '0';
  if (!up) return;
  for (int k = count; k-- > 0;) {
    if (number.digits[k] != '9') {
      ++number.digits[k];
      return;
    }
    number.digits[k] = '0';
  }
  number.digits[0] = '1';
  ++number.exponent;
}

// The sign and at least two digits, as in the library's scientific form. A
// double's exponent has three digits at most.
void AppendExponent(std::string& text, int exponent) {
  const int magnitude = std::abs(exponent);
  text += exponent < 0 ? '-' : '+';
  if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
}

}  // namespace

SixteenDigits RoundedDigits(double magnitude) {
  SixteenDigits number;
  if (const Tie tie = SeventeenDigitTie(magnitude); tie.digits != 0) {
    // The 16 digits before the 5, one unit up; sixteen nines carry into a
    // 17th digit, a 1 followed by zeros.
    std::uint64_t up = tie.digits / 10 + 1;
    number.exponent = tie.exponent;
    if (up == kTenTo16) {
      up /= 10;
      ++number.exponent;
    }
    for (int k = kDoubleDigits; k-- > 0; up /= 10) number.digits[k] = static_cast<char>('0' + up % 10);
    return number;
  }
  // d.ddddddddddddddde+XX: the library's exponent has at least two digits.
  char buffer[32];
  const char* end = WriteScientific(buffer, buffer + sizeof buffer, magnitude, kDoubleDigits - 1);
  number.digits[0] = buffer[0];
  for (int k = 1; k < kDoubleDigits; ++k) number.digits[k] = buffer[k + 1];
  const char* mark = buffer + kDoubleDigits + 1;
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, number.exponent);
  return number;
}

std::string NumberText(bool negative, const SixteenDigits& sixteen, NumberKind kind) {
  // The 7 digits of integers and singles are rounded from the 16, not from
  // the exact value: .12345674999999999 as a single reads .1234568.
  const int p = kind == NumberKind::Double ? kDoubleDigits : kSingleDigits;
  SixteenDigits number = sixteen;
  if (p != kDoubleDigits) RoundHalfUp(number, p);
  int n = p;
  while (n > 1 && number.digits[n - 1] == '0') --n;

  // |value| = D x 10^e with the n digits D.
  const std::string_view d(number.digits.data(), n);
  const int e = number.exponent - n + 1;
  std::string text(1, negative ? '-' : ' ');
  if (std::abs(e) <= p && n + e <= p) {
    if (n + e <= 0) return text.append(1, '.').append(-(n + e), '0').append(d);
    if (e >= 0) return text.append(d).append(e, '0');
    return text.append(d.substr(0, n + e)).append(1, '.').append(d.substr(n + e));
  }
  text += d[0];
  if (n > 1) text.append(1, '.').append(d.substr(1));
  text += kind == NumberKind::Double ? 'D' : 'E';
  AppendExponent(text, number.exponent);
  return text;
}

std::string NumberText(double value, NumberKind kind) {
  // The program's arithmetic never lets an infinity or a not-a-number through.
  assert(std::isfinite(value));
  if (value == 0) return " 0";
  return NumberText(value < 0, RoundedDigits(std::fabs(value)), kind);
}

}  // namespace plinar
