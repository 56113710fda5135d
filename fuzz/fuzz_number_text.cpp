// Fuzzes the 16 digits of the number text: each 8 bytes of the input are the
// bits of a double, whose digits and texts must be those of its whole exact
// decimal expansion.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exact_digits.h"
#include "runtime/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, double value, const std::string& got, const std::string& exact) {
  std::fprintf(stderr, "fuzz_number_text: %s for %a: \"%s\", exact \"%s\"\n", what, value, got.c_str(),
               exact.c_str());
  std::abort();
}

// Joins digits and exponent into one string, so a single comparison catches a difference in
// either, and a failure prints the same form.
std::string Shown(const plinar::SixteenDigits& d) {
  return std::string(d.digits.data(), d.digits.size()) + " e" + std::to_string(d.exponent);
}

void Check(double value) {
  // Zero has no leading significant digit, and infinities and NaNs have no decimal expansion to
  // compare.
  if (!std::isfinite(value) || value == 0) return;
  // Both digit routines get the magnitude alone; the sign returns below through value < 0 when the
  // exact text is built.
  const double magnitude = std::fabs(value);
  const plinar::SixteenDigits exact = plinar::reference::ExactRoundedDigits(magnitude);
  const plinar::SixteenDigits fast = plinar::RoundedDigits(magnitude);
  // Digits come before texts, so a text failure below is reached only when the digits already
  // agree.
  if (Shown(fast) != Shown(exact)) Fail("the 16 digits differ", value, Shown(fast), Shown(exact));
  for (plinar::NumberKind kind : {plinar::NumberKind::Integer, plinar::NumberKind::Single,
                                  plinar::NumberKind::Double}) {
    const std::string text = plinar::NumberText(value, kind);
    const std::string exact_text = plinar::NumberText(value < 0, exact, kind);
    if (text != exact_text) Fail("the texts differ", value, text, exact_text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A tail shorter than 8 bytes is ignored: 20 bytes give doubles at 0 and 8, and the last 4 go
  // unread.
  for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value;
    // Copied because the input bytes need not be aligned for a double.
    std::memcpy(&value, data + at, sizeof value);
    Check(value);
  }
  return 0;
}
