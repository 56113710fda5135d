#include "runtime/number_syntax.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "runtime/arithmetic.h"
#include "runtime/decimal_conversion.h"

namespace plinar {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the ASCII letters have a case here; code page 437 bytes stay as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Walks the text the way the decimal syntax reads it: blanks between the
// characters are stepped over, and `end` stays just after the last character
// taken, so blanks after a number are left to the caller. The blanks after
// `end` are stepped over once, as the reader moves.
struct Reader {
  Reader(std::string_view t, std::size_t from) : text(t) { MoveTo(SkipBlanks(t, from)); }

  // The next character that is not a blank; 0 at the end of the text, which
  // continues nothing.
  char Next() const { return next < text.size() ? Upper(text[next]) : '\0'; }
  void Take() { MoveTo(next + 1); }
  void MoveTo(std::size_t pos) {
    end = pos;
    next = SkipBlanks(text, pos);
  }

  std::string_view text;
  std::size_t end = 0;
  std::size_t next = 0;  // the first position at or after end that is not a blank
};

// Beyond these powers of ten no digit string reaches the double range
// (overflow) or the smallest double (underflow to 0), so they are decided
// without conversion.
constexpr std::int64_t kBeyondRange = 400;
// Exponent digits stop counting here; the bound keeps the sums below within
// 64 bits for any text that fits in memory.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// The mantissa as 0.digits x 10^Scale(), taken a run of characters at a
// time: leading zeros are dropped, so the exponent says at once how large
// the number is. The whole number of the first digits is summed as they
// come; all of them stay in the text, for the rare number that needs them.
struct Mantissa {
  // More digits than this are never read as one whole number.
  static constexpr std::size_t kWholeDigits = 19;

  // Takes the characters from `from` on as long as they continue the
  // mantissa; returns where they end. The state is held in locals meanwhile,
  // for the loop to keep it in registers.
  std::size_t TakeRun(std::string_view text, std::size_t from) {
    std::uint64_t w = whole;
    std::size_t n = count;
    std::int64_t after = after_point;
    bool seen_point = point;
    bool digit_taken = any_digit;
    std::size_t pos = from;
    for (; pos < text.size(); ++pos) {
      const unsigned digit = static_cast<unsigned char>(text[pos]) - unsigned{'0'};
      if (digit <= 9) {
        digit_taken = true;
        if (n < kWholeDigits) w = w * 10 + digit;
        // The whole number stays 0 over the leading zeros, and only there.
        n += w != 0 ? 1 : 0;
        after += seen_point ? 1 : 0;
      } else if (text[pos] == '.' && !seen_point) {
        seen_point = true;
      } else {
        break;
      }
    }
    whole = w;
    count = n;
    after_point = after;
    point = seen_point;
    any_digit = digit_taken;
    return pos;
  }

  // Takes the character if it continues the mantissa.
  bool Take(char c) { return TakeRun(std::string_view(&c, 1), 0) == 1; }

  // The digits before the point less the leading zeros after it.
  std::int64_t Scale() const { return static_cast<std::int64_t>(count) - after_point; }

  std::uint64_t whole = 0;      // of the first kWholeDigits digits
  std::size_t count = 0;        // the digits after the leading zeros
  std::int64_t after_point = 0;  // the digits after the point, leading zeros too
  bool point = false;
  bool any_digit = false;
};

// 0.digits x 10^exponent in one multiplication or division, where the whole
// number of the digits and the power of ten are both exact in the precision
// (a double: 15 digits and 10^22; a float: up to 2^24 and 10^10): the one
// operation then rounds correctly, as the library conversion would. The
// digits of typed values nearly always fit; nothing is known otherwise.
template <typename Real>
std::optional<Real> ExactlyScaled(const Mantissa& mantissa, std::int64_t exponent) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr bool kSingle = std::is_same_v<Real, float>;
  constexpr std::size_t kMostDigits = kSingle ? 8 : 15;
  constexpr std::uint64_t kLargestWhole = kSingle ? std::uint64_t{1} << 24 : UINT64_MAX;
  constexpr std::int64_t kLargestPower = kSingle ? 10 : 22;
  // Only where the operations round to the precision, not wider.
  if (FLT_EVAL_METHOD != 0 || mantissa.count > kMostDigits) return std::nullopt;
  const std::int64_t scale = exponent - static_cast<std::int64_t>(mantissa.count);
  if (mantissa.whole > kLargestWhole || scale < -kLargestPower || scale > kLargestPower) return std::nullopt;
  const auto value = static_cast<Real>(mantissa.whole);
  const auto power = static_cast<Real>(kPowers[scale >= 0 ? scale : -scale]);
  return scale >= 0 ? value * power : value / power;
}

// The nearest number for digits that no single operation converts exactly:
// the library's, apart so that Nearest's usual way saves no registers for it.
[[gnu::noinline]] ScannedNumber Converted(bool negative, std::string_view taken, std::int64_t exponent,
                                          NumberKind precision) {
  ScannedNumber number;
  std::string clean = negative ? "-0." : "0.";
  for (const char c : taken) {
    if (IsDigit(c) && (c != '0' || clean.back() != '.')) clean += c;
  }
  clean += 'e';
  clean += std::to_string(exponent);
  const char* first = clean.data();
  const char* last = first + clean.size();
  std::errc ec;
  if (precision == NumberKind::Single) {
    float single = 0;
    ec = ReadDecimal(first, last, single);
    number.value = single;
  } else {
    ec = ReadDecimal(first, last, number.value);
  }
  if (ec == std::errc::result_out_of_range) {
    // The conversion reports both ends of the range alike; the exponent tells
    // which one was passed.
    number.value = 0;
    if (exponent > 0) number.fault = NumberFault::Overflow;
  }
  return number;
}

// The nearest number of the precision to 0.digits x 10^exponent, correctly
// rounded by the library conversion. `taken` is the text the mantissa took,
// blanks and point included.
ScannedNumber Nearest(bool negative, const Mantissa& mantissa, std::string_view taken, std::int64_t exponent,
                      NumberKind precision) {
  ScannedNumber number;
  if (mantissa.count == 0 || exponent < -kBeyondRange) return number;  // 0, or too small: 0
  if (exponent > kBeyondRange) {
    number.fault = NumberFault::Overflow;
    return number;
  }
  std::optional<double> exact;
  if (precision == NumberKind::Single) {
    if (const std::optional<float> single = ExactlyScaled<float>(mantissa, exponent)) exact = *single;
  } else {
    exact = ExactlyScaled<double>(mantissa, exponent);
  }
  if (exact) {
    number.value = negative ? -*exact : *exact;
    return number;
  }
  return Converted(negative, taken, exponent, precision);
}

// Sign aside, digits with at most one point and an optional exponent. Returns
// whether the mantissa had a digit, which a type mark needs.
bool ScanDecimal(Reader& reader, bool negative, NumberKind precision, ScannedNumber& number) {
  // The usual typed value, digits and a point with no blank among them and
  // nothing after them but the end of the text or a comma, is read straight
  // from the text: nothing can continue it, and the walk would read the same.
  Mantissa mantissa;
  const std::string_view text = reader.text;
  const std::size_t first = reader.next;
  const std::size_t pos = mantissa.TakeRun(text, first);
  if (mantissa.any_digit && (pos == text.size() || text[pos] == ',')) {
    reader.MoveTo(pos);
    number = Nearest(negative, mantissa, text.substr(first, pos - first), mantissa.Scale(), precision);
    return true;
  }
  mantissa = Mantissa{};
  while (mantissa.Take(reader.Next())) reader.Take();
  // Before a first character is taken, end may still stand before the blanks.
  const std::string_view taken = text.substr(first, std::max(reader.end, first) - first);

  std::int64_t exponent = 0;
  const char letter = reader.Next();
  if (mantissa.any_digit && (letter == 'E' || letter == 'D')) {
    reader.Take();
    bool exponent_negative = false;
    if (reader.Next() == '+' || reader.Next() == '-') {
      exponent_negative = reader.Next() == '-';
      reader.Take();
    }
    while (IsDigit(reader.Next())) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (reader.Next() - '0');
      reader.Take();
    }
    if (exponent_negative) exponent = -exponent;
  }
  number = Nearest(negative, mantissa, taken, mantissa.Scale() + exponent, precision);
  return mantissa.any_digit;
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 16;  // no digit in any base
}

// The digits after "&", "&H" or "&O", read without skipping blanks. A value
// of 16 bits is a signed 16-bit number, a larger one a signed 32-bit number.
ScannedNumber ScanBased(Reader& reader, bool negative, NumberKind precision) {
  ScannedNumber number;
  std::string_view text = reader.text;
  std::size_t pos = reader.end;
  int base = 8;
  if (pos < text.size() && Upper(text[pos]) == 'H') {
    base = 16;
    ++pos;
  } else if (pos < text.size() && Upper(text[pos]) == 'O') {
    ++pos;
  }
  std::uint64_t value = 0;
  for (; pos < text.size() && DigitValue(Upper(text[pos])) < base; ++pos) {
    // Once past 32 bits the value is only marked as too large.
    if (value <= UINT32_MAX) value = value * base + DigitValue(Upper(text[pos]));
  }
  reader.MoveTo(pos);
  if (value > UINT32_MAX) {
    number.fault = NumberFault::Overflow;
    return number;
  }
  const double whole = value <= UINT16_MAX ? static_cast<std::int16_t>(value)
                                           : static_cast<std::int32_t>(value);
  number.value = negative ? -whole : whole;
  if (precision == NumberKind::Single) number.value = static_cast<float>(number.value);
  return number;
}

bool IsWholeWithin(double value, double low, double high) {
  return value == std::trunc(value) && value >= low && value <= high;
}

// "%" asks for a 16-bit and "&" for a 32-bit whole number; "!" and "#" take
// the number as it was read.
void TakeTypeMark(Reader& reader, ScannedNumber& number) {
  const char mark = reader.Next();
  if (mark != '%' && mark != '&' && mark != '!' && mark != '#') return;
  reader.Take();
  if (number.fault != NumberFault::None) return;
  if ((mark == '%' && !IsWholeWithin(number.value, INT16_MIN, INT16_MAX)) ||
      (mark == '&' && !IsWholeWithin(number.value, INT32_MIN, INT32_MAX))) {
    number.fault = NumberFault::TypeMismatch;
    number.value = 0;
  }
}

// A text item: a quoted one runs to the closing quote or the end of the line;
// another one to the next comma, without its trailing blanks. Returns where
// the item ends.
std::size_t ReadText(std::string_view line, std::size_t pos, std::string& text) {
  pos = SkipBlanks(line, pos);
  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) {
      text = line.substr(pos + 1);
      return line.size();
    }
    text = line.substr(pos + 1, close - pos - 1);
    return close + 1;
  }
  const std::size_t comma = std::min(line.find(',', pos), line.size());
  std::size_t last = comma;
  while (last > pos && IsBlank(line[last - 1])) --last;
  text = line.substr(pos, last - pos);
  return comma;
}

// The value of a number item, or why the line is refused.
LineVerdict JudgeNumber(const ScannedNumber& scanned, ItemKind kind, double& number) {
  if (scanned.fault == NumberFault::Overflow) return LineVerdict::Overflow;
  if (scanned.fault == NumberFault::TypeMismatch) return LineVerdict::TypeMismatch;
  number = scanned.value;
  if (kind == ItemKind::Integer) {
    const auto rounded = RoundedToInteger(number);
    if (!rounded) return LineVerdict::Overflow;
    number = *rounded;
  }
  return LineVerdict::Accepted;
}

}  // namespace

ScannedNumber ScanNumber(std::string_view text, std::size_t start, NumberKind precision) {
  Reader reader(text, start);
  bool negative = false;
  if (reader.Next() == '+' || reader.Next() == '-') {
    negative = reader.Next() == '-';
    reader.Take();
  }
  ScannedNumber number;
  bool marked = true;
  if (reader.Next() == '&') {
    reader.Take();
    number = ScanBased(reader, negative, precision);
  } else {
    marked = ScanDecimal(reader, negative, precision, number);
  }
  if (marked) TakeTypeMark(reader, number);
  number.end = reader.end;
  return number;
}

LineVerdict CheckLine(std::string_view line, std::span<const ItemKind> kinds, std::span<InputValue> values) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    InputValue& value = values[k];
    LineVerdict verdict = LineVerdict::Accepted;
    if (kinds[k] == ItemKind::Text) {
      pos = ReadText(line, pos, value.text);
    } else {
      const NumberKind precision =
          kinds[k] == ItemKind::Single ? NumberKind::Single : NumberKind::Double;
      const ScannedNumber scanned = ScanNumber(line, pos, precision);
      pos = scanned.end;
      verdict = JudgeNumber(scanned, kinds[k], value.number);
    }
    // The items are judged in order; an item must first stand alone between
    // its separators before its value counts.
    pos = SkipBlanks(line, pos);
    const bool last = k + 1 == kinds.size();
    const bool separated = last ? pos == line.size() : pos < line.size() && line[pos] == ',';
    if (!separated) return LineVerdict::Refused;
    if (verdict != LineVerdict::Accepted) return verdict;
    ++pos;
  }
  return LineVerdict::Accepted;
}

}  // namespace plinar
