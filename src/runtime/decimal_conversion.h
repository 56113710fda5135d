// The correctly rounded conversions between decimal text and binary
// floating point that the number text and the number syntax are built on.
// A C++ library that has them for floating point (and std::bit_cast) is used
// as it is; the browser build's library lacks them, and there the fast_float
// reader and the fmt writer (header-only) do the same work.
#pragma once
#include <cstdint>
#include <system_error>

#if defined(PLINAR_DECIMAL_LIBRARIES)
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <iterator>
#else
#include <bit>
#include <charconv>
#endif

namespace plinar {

// The value nearest to the decimal text [first, last) (ties to even), as
// std::from_chars reads it: result_out_of_range, value untouched, when the
// value is beyond the type's range or is not zero yet rounds to zero.
template <typename Real>
std::errc ReadDecimal(const char* first, const char* last, Real& value) {
#if defined(PLINAR_DECIMAL_LIBRARIES)
  Real read = 0;
  const auto result = fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return result.ec;
  // fast_float gives an infinity for a value too large, and zero for one
  // too small: the text had a digit other than 0 before its exponent.
  bool nonzero = false;
  for (const char* p = first; p != result.ptr && *p != 'e' && *p != 'E'; ++p) nonzero = nonzero || (*p >= '1' && *p <= '9');
  if (std::isinf(read) || (read == 0 && nonzero)) return std::errc::result_out_of_range;
  value = read;
  return std::errc();
#else
  return std::from_chars(first, last, value).ec;
#endif
}

// The value as d.ddd...e+XX with `precision` digits after the point, rounded
// from the exact binary value, the exponent of at least two digits, as
// std::to_chars writes it in scientific form; returns the end of the text.
inline char* WriteScientific(char* first, char* last, double value, int precision) {
#if defined(PLINAR_DECIMAL_LIBRARIES)
  // The format compiled in: no format-string parser and no locale in the
  // program.
  return fmt::format_to_n(first, static_cast<std::size_t>(std::distance(first, last)), FMT_COMPILE("{:.{}e}"), value,
                          precision)
      .out;
#else
  return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#endif
}

// The bits of a double.
inline std::uint64_t BitsOf(double value) {
#if defined(PLINAR_DECIMAL_LIBRARIES)
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
#else
  return std::bit_cast<std::uint64_t>(value);
#endif
}

}  // namespace plinar
