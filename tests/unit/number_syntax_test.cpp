// The number syntax of typed lines and entry texts, and the check of a typed
// line against the items it must hold.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/decimal_conversion.h"
#include "runtime/number_syntax.h"
#include "case_name.h"

namespace plinar {
namespace {

// Feeds literal texts to ScanNumber and CheckLine and holds what comes back against expected
// results. ScanNumber starts at an offset and gives a value, a fault and the offset where the
// number ends; the tables look at value and fault, while a separate fixture looks at the end. Two
// seeded loops build decimal texts at random and take their expected values from ReadDecimal. The
// CheckLine tables then cover whole lines: how items are separated, how a number is fitted to its
// item's kind, and which verdict comes out.
constexpr NumberKind kSingle = NumberKind::Single;
constexpr NumberKind kDouble = NumberKind::Double;
constexpr NumberFault kNone = NumberFault::None;
constexpr NumberFault kOverflow = NumberFault::Overflow;
constexpr NumberFault kTypeMismatch = NumberFault::TypeMismatch;

// One text scanned from offset 0. In rows that expect a fault the value is not compared, so the 0
// written there says nothing about what ScanNumber returns with a fault.
struct ScanCase {
  std::string text;
  NumberKind precision;
  double value;
  NumberFault fault;
};

// GoogleTest finds this overload by the argument's namespace, so it must stay beside ScanCase.
// PrintToString quotes the text and escapes control characters, which keeps tabs and line ends
// readable in a failure message.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class ScanNumberCase : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanNumberCase, ReadsTheValueOrTheFault) {
  const ScannedNumber scanned = ScanNumber(GetParam().text, 0, GetParam().precision);
  EXPECT_EQ(scanned.fault, GetParam().fault);
  if (GetParam().fault == kNone) {
    // An exact comparison with no tolerance, so a result one bit off fails. It does take -0.0 for
    // 0; the random tests below compare bit patterns and catch the sign.
    EXPECT_EQ(scanned.value, GetParam().value);
  }
}

// Blanks, tabs and line ends may stand anywhere inside a decimal: "1 e + 2" is 1e+2, so 100. D
// marks an exponent as E does. An exponent mark without digits counts as exponent 0, so "2E-" is
// 2, and a text without any digits gives 0 with no fault.
INSTANTIATE_TEST_SUITE_P(Decimal, ScanNumberCase, testing::Values(
    ScanCase{"12", kDouble, 12, kNone},
    ScanCase{"  12  ", kDouble, 12, kNone},
    ScanCase{"1 2", kDouble, 12, kNone},
    ScanCase{"- 3", kDouble, -3, kNone},
    ScanCase{"+4", kDouble, 4, kNone},
    ScanCase{"\t1\r\n2 . 5", kDouble, 12.5, kNone},
    ScanCase{".5", kDouble, 0.5, kNone},
    ScanCase{"5.", kDouble, 5, kNone},
    ScanCase{"2e3", kDouble, 2000, kNone},
    ScanCase{"1D-2", kDouble, 0.01, kNone},
    ScanCase{"1 e + 2", kDouble, 100, kNone},
    ScanCase{"2e", kDouble, 2, kNone},
    ScanCase{"2E-", kDouble, 2, kNone},
    ScanCase{"0.000001E6", kDouble, 1, kNone},
    ScanCase{"-0.0025", kDouble, -0.0025, kNone},
    ScanCase{"12abc", kDouble, 12, kNone},
    ScanCase{".", kDouble, 0, kNone},
    ScanCase{"+", kDouble, 0, kNone},
    ScanCase{"", kDouble, 0, kNone},
    ScanCase{"abc", kDouble, 0, kNone},
    ScanCase{"\xA2", kDouble, 0, kNone}),
                         test_names::NameFrom<&ScanCase::text>());

// These rows fail if the scan rounds more than once or scales step by step. The 400 ones are far
// beyond the largest double until e-400 brings them to 0.111..., which is 1/9. In the last row the
// digit 1 stands 501 places after the point, and e501 brings it back to exactly 1.
INSTANTIATE_TEST_SUITE_P(CorrectRounding, ScanNumberCase, testing::Values(
    // 2^53 + 1 is a tie between 2^53 and 2^53 + 2; the far digits break it.
    ScanCase{"9007199254740993", kDouble, 9007199254740992.0, kNone},
    ScanCase{"9007199254740993.00000000000000000001", kDouble, 9007199254740994.0, kNone},
    // Through double this would be the tie 16777217 and go down to 16777216.
    ScanCase{"16777217.00000000000000001", kSingle, 16777218.0, kNone},
    ScanCase{"16777217", kSingle, 16777216.0, kNone},
    ScanCase{"0.1", kSingle, static_cast<double>(0.1f), kNone},
    ScanCase{std::string(400, '1') + "e-400", kDouble, 1.0 / 9.0, kNone},
    ScanCase{"0." + std::string(500, '0') + "1e501", kDouble, 1, kNone}),
                         test_names::NameFrom<&ScanCase::text>());

// Pseudo-random numbers below n, the same sequence on every machine.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  // Gives 0 to n - 1. n must not be 0, since it is the divisor.
  std::size_t operator()(std::size_t n) {
    // Relies on unsigned wraparound modulo 2^64, which is defined behaviour and the same
    // everywhere.
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat after short periods, so the lower 33 are dropped
    // before the remainder is taken. That leaves 31 bits, enough for the small n used here.
    return static_cast<std::size_t>((state_ >> 33) % n);
  }

 private:
  std::uint64_t state_;
};

// Decimal texts of every length of digits up to 17, the point anywhere and
// exponents from -40 to 40: the value is the library's correctly rounded
// conversion of the same number, bit for bit, in both precisions (a zero
// mantissa aside, which is 0 whatever its sign).
TEST(ScanNumber, EveryDecimalTextIsTheCorrectlyRoundedNumber) {
  // The fixed seed makes a failure repeatable. Adding, removing or reordering a draw in the loop
  // changes every text after it.
  Draws next(20261224);
  for (int k = 0; k < 20000; ++k) {
    std::string digits;
    const std::size_t count = 1 + next(17);
    for (std::size_t d = 0; d < count; ++d) digits += static_cast<char>('0' + next(10));
    // Both ends are possible: with digits "123", 0 gives ".123" and 3 gives "123.".
    const std::size_t point = next(count + 1);
    const std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
    const int exponent = static_cast<int>(next(81)) - 40;
    const std::string text = (next(2) != 0 ? "-" : "") + mantissa + "E" + std::to_string(exponent);
    // ReadDecimal gets the same number with a small e, while ScanNumber gets the capital E.
    std::string plain = text;
    plain[plain.find('E')] = 'e';
    double expected_double = 0;
    float expected_single = 0;
    ReadDecimal(plain.data(), plain.data() + plain.size(), expected_double);
    ReadDecimal(plain.data(), plain.data() + plain.size(), expected_single);
    const ScannedNumber as_double = ScanNumber(text, 0, NumberKind::Double);
    const ScannedNumber as_single = ScanNumber(text, 0, NumberKind::Single);
    // The fault is asserted for the double alone. The values stay below 10^57, well inside a
    // double, but a text such as "9.E40" is beyond the largest single, about 3.4e38.
    ASSERT_EQ(as_double.fault, NumberFault::None) << text;
    // A mantissa of zeros is 0, without the sign.
    if (digits.find_first_not_of('0') == std::string::npos) expected_double = expected_single = 0;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(as_double.value), std::bit_cast<std::uint64_t>(expected_double)) << text;
    // Compared as floats, so 0 and -0 pass as equal here; the next test holds the single to its
    // bits.
    EXPECT_EQ(static_cast<float>(as_single.value), expected_single) << text;
  }
}

// Texts as values are typed: digits with a point somewhere or none, leading
// and trailing zeros, and then the end of the line or a comma. The value is
// the correctly rounded number, bit for bit, and the number ends before the
// comma. In both precisions.
TEST(ScanNumber, EveryPlainDecimalIsTheCorrectlyRoundedNumber) {
  Draws next(20261225);
  for (int k = 0; k < 20000; ++k) {
    // None to three leading zeros, followed by 1 to 18 random digits.
    std::string digits(next(4), '0');
    const std::size_t count = 1 + next(18);
    for (std::size_t d = 0; d < count; ++d) digits += static_cast<char>('0' + next(10));
    // One choice more than there are places for a point: with "0012", 4 gives "0012." and 5 gives
    // "0012" without a point.
    const std::size_t point = next(digits.size() + 2);
    std::string text = point > digits.size() ? digits : digits.substr(0, point) + "." + digits.substr(point);
    if (next(2) != 0) text = "-" + text;
    double expected_double = 0;
    float expected_single = 0;
    ReadDecimal(text.data(), text.data() + text.size(), expected_double);
    ReadDecimal(text.data(), text.data() + text.size(), expected_single);
    // ReadDecimal may keep the sign of a text like "-0.0", whereas the scan must give plain 0. The
    // bit comparison below would tell the two apart.
    if (digits.find_first_not_of('0') == std::string::npos) expected_double = expected_single = 0;
    // Taken before the comma is added, so a scan that runs on into ",7" fails the checks on the
    // end.
    const std::size_t end = text.size();
    if (next(2) != 0) text += ",7";
    const ScannedNumber as_double = ScanNumber(text, 0, NumberKind::Double);
    const ScannedNumber as_single = ScanNumber(text, 0, NumberKind::Single);
    ASSERT_EQ(as_double.fault, NumberFault::None) << text;
    // At most 18 digits other than leading zeros keep the value below 10^18, so neither precision
    // can overflow and both faults can be asserted.
    ASSERT_EQ(as_single.fault, NumberFault::None) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(as_double.value), std::bit_cast<std::uint64_t>(expected_double)) << text;
    // The scanned value is a double even for a single. Comparing all 64 bits also shows that it
    // was really rounded to single precision, which a cast to float would hide.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(as_single.value),
              std::bit_cast<std::uint64_t>(static_cast<double>(expected_single)))
        << text;
    EXPECT_EQ(as_double.end, end) << text;
    EXPECT_EQ(as_single.end, end) << text;
  }
}

// The limits are those of the precision asked for: 1e39 is a fault as a single elsewhere in these
// tests but a plain value as a double. Exponents of 26 digits do not fit a 64-bit integer, yet
// must still end as overflow or as 0. With a zero mantissa the exponent does not matter.
INSTANTIATE_TEST_SUITE_P(Range, ScanNumberCase, testing::Values(
    ScanCase{"1.7976931348623157e308", kDouble, std::numeric_limits<double>::max(), kNone},
    ScanCase{"1.8e308", kDouble, 0, kOverflow},
    ScanCase{"-1e400", kDouble, 0, kOverflow},
    ScanCase{"1e999999999", kDouble, 0, kOverflow},
    ScanCase{"1e99999999999999999999999999", kDouble, 0, kOverflow},
    ScanCase{"4.9e-324", kDouble, std::numeric_limits<double>::denorm_min(), kNone},
    // Below half the smallest double: 0 without a fault, however small.
    ScanCase{"2e-324", kDouble, 0, kNone},
    ScanCase{"1e-99999999999999999999999999", kDouble, 0, kNone},
    ScanCase{"0e999999999", kDouble, 0, kNone},
    ScanCase{"3.4e38", kSingle, static_cast<double>(3.4e38f), kNone},
    ScanCase{"3.5e38", kSingle, 0, kOverflow},
    ScanCase{"1e39", kDouble, 1e39, kNone},
    ScanCase{"1e-46", kSingle, 0, kNone}),
                         test_names::NameFrom<&ScanCase::text>());

// Up to four significant hex digits are read as a signed 16-bit number and up to eight as a signed
// 32-bit one: &H8000 is 32768 - 65536 = -32768, while &H10000 stays 65536. Leading zeros do not
// widen the number. A minus applies after this, so "- &HFFFF" is -(-1) = 1. Without a letter the
// digits are octal: &17 is 15.
INSTANTIATE_TEST_SUITE_P(HexAndOctal, ScanNumberCase, testing::Values(
    ScanCase{"&H7FFF", kDouble, 32767, kNone},
    ScanCase{"&H8000", kDouble, -32768, kNone},
    ScanCase{"&HFFFF", kDouble, -1, kNone},
    ScanCase{"&H10000", kDouble, 65536, kNone},
    ScanCase{"&H7FFFFFFF", kDouble, 2147483647, kNone},
    ScanCase{"&H80000000", kDouble, -2147483648.0, kNone},
    ScanCase{"&HFFFFFFFF", kDouble, -1, kNone},
    ScanCase{"&H00000000FFFF", kDouble, -1, kNone},
    ScanCase{"&H100000000", kDouble, 0, kOverflow},
    ScanCase{"&HFFFFFFFFFFFFFFFFFFFF", kDouble, 0, kOverflow},
    ScanCase{"&hAbC", kDouble, 0xABC, kNone},
    ScanCase{"&O17", kDouble, 15, kNone},
    ScanCase{"&o177777", kDouble, -1, kNone},
    ScanCase{"&17", kDouble, 15, kNone},
    ScanCase{"&", kDouble, 0, kNone},
    ScanCase{"-&H10", kDouble, -16, kNone},
    ScanCase{"- &HFFFF", kDouble, 1, kNone},
    ScanCase{"&H7FFFFFFF", kSingle, 2147483648.0, kNone}),
                         test_names::NameFrom<&ScanCase::text>());

// A mark of % demands a whole number of 16 bits and & one of 32 bits; a fraction or a value
// outside is a type mismatch, not an overflow. The mark judges the signed result, so -32768%
// passes and 32768% does not. A number too large for the precision overflows before its mark is
// judged, as in 1e999%.
INSTANTIATE_TEST_SUITE_P(TypeMarks, ScanNumberCase, testing::Values(
    ScanCase{"12%", kDouble, 12, kNone},
    ScanCase{"12.5%", kDouble, 0, kTypeMismatch},
    ScanCase{"-32768%", kDouble, -32768, kNone},
    ScanCase{"32768%", kDouble, 0, kTypeMismatch},
    ScanCase{"12 %", kDouble, 12, kNone},
    ScanCase{"2147483647&", kDouble, 2147483647, kNone},
    ScanCase{"-2147483649&", kDouble, 0, kTypeMismatch},
    ScanCase{"1.5&", kDouble, 0, kTypeMismatch},
    ScanCase{"1.5!", kDouble, 1.5, kNone},
    ScanCase{"1.5#", kDouble, 1.5, kNone},
    ScanCase{"&HFFFF%", kDouble, -1, kNone},
    ScanCase{"&H10000%", kDouble, 0, kTypeMismatch},
    ScanCase{"1e999%", kDouble, 0, kOverflow}),
                         test_names::NameFrom<&ScanCase::text>());

// Both offsets count from the beginning of the text, so scanning "1 2  ,3" from 6 ends at 7, not
// at 1.
struct EndCase {
  std::string text;
  std::size_t start;
  std::size_t end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.text) << " from " << c.start;
}

class ScanEndCase : public testing::TestWithParam<EndCase> {};

// The number ends at the first character that cannot continue it; blanks
// after it are not taken.
TEST_P(ScanEndCase, StopsAfterTheLastCharacterOfTheNumber) {
  EXPECT_EQ(ScanNumber(GetParam().text, GetParam().start, kDouble).end, GetParam().end);
}

// Leading blanks are taken even when no number follows, so "  abc" ends at 2. Blanks between
// decimal digits belong to the number, but after &H they end it: "&H 1F" stops at 2. A type mark
// is included, and "&18" stops before the 8, which is no octal digit.
INSTANTIATE_TEST_SUITE_P(Ends, ScanEndCase, testing::Values(
    EndCase{"12abc", 0, 2},
    EndCase{"1 2  ,3", 0, 3},
    EndCase{"1 2  ,3", 6, 7},
    EndCase{"  abc", 0, 2},
    EndCase{"  ", 0, 2},
    EndCase{"1.5.5", 0, 3},
    EndCase{"12%x", 0, 3},
    EndCase{"&H1F z", 0, 4},
    EndCase{"&H 1F", 0, 2},
    EndCase{"&18", 0, 2},
    EndCase{"- x", 0, 1}),
                         test_names::NameFrom<&EndCase::text>());

// The empty text is part of the expectation: both members are compared for every item, so a number
// item must come back with no text, and a text item with the number 0.
InputValue N(double number) { return {number, ""}; }
InputValue T(std::string text) { return {0, std::move(text)}; }

struct LineCase {
  std::string line;
  std::vector<ItemKind> kinds;
  LineVerdict verdict;
  std::vector<InputValue> values;  // when accepted
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << testing::PrintToString(c.line); }

class CheckLineCase : public testing::TestWithParam<LineCase> {};

TEST_P(CheckLineCase, GivesTheVerdictAndTheValues) {
  // The caller provides one slot for each kind, in the same order, and CheckLine fills them.
  std::vector<InputValue> values(GetParam().kinds.size());
  const LineVerdict verdict = CheckLine(GetParam().line, GetParam().kinds, values);
  ASSERT_EQ(verdict, GetParam().verdict);
  // For other verdicts nothing is claimed about what the slots hold.
  if (verdict != LineVerdict::Accepted) return;
  // Must stop the test when the sizes differ, since the loop indexes the expected list by the same
  // k.
  ASSERT_EQ(values.size(), GetParam().values.size());
  for (std::size_t k = 0; k < values.size(); ++k) {
    EXPECT_EQ(values[k].number, GetParam().values[k].number) << "item " << k;
    EXPECT_EQ(values[k].text, GetParam().values[k].text) << "item " << k;
  }
}

constexpr ItemKind kI = ItemKind::Integer;
constexpr ItemKind kS = ItemKind::Single;
constexpr ItemKind kD = ItemKind::Double;
constexpr ItemKind kT = ItemKind::Text;
constexpr LineVerdict kAccepted = LineVerdict::Accepted;
constexpr LineVerdict kRefused = LineVerdict::Refused;
// Named apart from kOverflow, which is the scan's fault; a verdict is a different type.
constexpr LineVerdict kOverflowed = LineVerdict::Overflow;
constexpr LineVerdict kMismatched = LineVerdict::TypeMismatch;

// A blank line counts as one empty item, which is 0. "12abc" scans as 12 without a fault, but the
// line is refused because something other than a comma or the end follows the number.
INSTANTIATE_TEST_SUITE_P(NumberItems, CheckLineCase, testing::Values(
    LineCase{"", {kD}, kAccepted, {N(0)}},
    LineCase{"   ", {kD}, kAccepted, {N(0)}},
    LineCase{"  12  ", {kD}, kAccepted, {N(12)}},
    LineCase{"1 2", {kD}, kAccepted, {N(12)}},
    LineCase{"12abc", {kD}, kRefused, {}},
    LineCase{"abc", {kD}, kRefused, {}},
    LineCase{"1,5", {kD}, kRefused, {}},
    LineCase{"12 3x", {kD}, kRefused, {}},
    LineCase{"&H 1F", {kD}, kRefused, {}},
    LineCase{"1\xA2", {kD}, kRefused, {}},
    LineCase{"0.1", {kS}, kAccepted, {N(static_cast<double>(0.1f))}},
    LineCase{"0.1", {kD}, kAccepted, {N(0.1)}},
    LineCase{"&HFFFF", {kI}, kAccepted, {N(-1)}}),
                         test_names::NameFrom<&LineCase::line>());

// The line must hold exactly as many items as there are kinds. An item left empty beside a comma
// is 0, so "3," gives 3 and 0, whereas "3" alone is one item short.
INSTANTIATE_TEST_SUITE_P(TwoItems, CheckLineCase, testing::Values(
    LineCase{"3, 4.5", {kS, kD}, kAccepted, {N(3), N(4.5)}},
    LineCase{"1 2 , 3", {kD, kD}, kAccepted, {N(12), N(3)}},
    LineCase{"1\t,\t2", {kD, kD}, kAccepted, {N(1), N(2)}},
    LineCase{",4", {kS, kD}, kAccepted, {N(0), N(4)}},
    LineCase{"3,", {kS, kD}, kAccepted, {N(3), N(0)}},
    LineCase{"3", {kS, kD}, kRefused, {}},
    LineCase{"3,4,5", {kS, kD}, kRefused, {}},
    // Blanks do not separate items: "3 4" is the one number 34.
    LineCase{"3 4", {kS, kD}, kRefused, {}},
    LineCase{"3;4", {kS, kD}, kRefused, {}}),
                         test_names::NameFrom<&LineCase::line>());

INSTANTIATE_TEST_SUITE_P(Range, CheckLineCase, testing::Values(
    LineCase{"40000", {kI}, kOverflowed, {}},
    LineCase{"2.5", {kI}, kAccepted, {N(2)}},
    LineCase{"3.5", {kI}, kAccepted, {N(4)}},
    LineCase{"-2.5", {kI}, kAccepted, {N(-2)}},
    LineCase{"32767.4", {kI}, kAccepted, {N(32767)}},
    LineCase{"32767.5", {kI}, kOverflowed, {}},
    LineCase{"-32768.5", {kI}, kAccepted, {N(-32768)}},
    LineCase{"-32769", {kI}, kOverflowed, {}},
    LineCase{"1e39", {kS}, kOverflowed, {}},
    LineCase{"1e39", {kD}, kAccepted, {N(1e39)}},
    LineCase{"1e999", {kD}, kOverflowed, {}},
    LineCase{"12%", {kD}, kAccepted, {N(12)}},
    LineCase{"12.5%", {kD}, kMismatched, {}},
    // Items are judged left to right; an item must stand alone between its
    // separators before its value counts.
    LineCase{"1e999x", {kD}, kRefused, {}},
    LineCase{"1e999, abc", {kD, kD}, kOverflowed, {}},
    LineCase{"abc, 1e999", {kD, kD}, kRefused, {}},
    LineCase{"40000, 1e999", {kI, kD}, kOverflowed, {}},
    LineCase{"1, 12.5%", {kI, kD}, kMismatched, {}}),
                         test_names::NameFrom<&LineCase::line>());

// Blanks around an item are dropped, those inside quotes are kept. Quotes let a comma belong to
// the text, and a missing closing quote lets the text run to the end of the line. After a closing
// quote, anything but blanks or a separator refuses the line, as in "a"b.
INSTANTIATE_TEST_SUITE_P(TextItems, CheckLineCase, testing::Values(
    LineCase{"", {kT}, kAccepted, {T("")}},
    LineCase{"  datos 1.dat  ", {kT}, kAccepted, {T("datos 1.dat")}},
    LineCase{"a,b", {kT}, kRefused, {}},
    LineCase{"\"a,b\"", {kT}, kAccepted, {T("a,b")}},
    LineCase{"  \" a,b \"  ", {kT}, kAccepted, {T(" a,b ")}},
    LineCase{"\"a,b", {kT}, kAccepted, {T("a,b")}},
    LineCase{"\"a\"b", {kT}, kRefused, {}},
    LineCase{"\xA1ndice", {kT}, kAccepted, {T("\xA1ndice")}},
    LineCase{"x , 2", {kT, kD}, kAccepted, {T("x"), N(2)}},
    LineCase{"3, \"a,b\"", {kD, kT}, kAccepted, {N(3), T("a,b")}}),
                         test_names::NameFrom<&LineCase::line>());

}  // namespace
}  // namespace plinar
