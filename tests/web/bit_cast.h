// Included first in every test file of the browser build: the C++ library of
// em++ has no std::bit_cast yet, which the tests use to compare and to make
// doubles bit by bit; the compiler's own builtin does the same.
#pragma once
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
