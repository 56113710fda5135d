#include "case_name.h"

namespace plinar::test_names {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The runs of letters and digits of a text, each after an underscore.
std::string Words(std::string_view text) {
  std::string words;
  bool gap = true;
  for (const char c : text) {
    if (IsLetterOrDigit(c)) {
      if (gap) words += '_';
      words += c;
    }
    gap = !IsLetterOrDigit(c);
  }
  return words;
}

}  // namespace

std::string CaseName(std::size_t index, std::string_view what) {
  constexpr std::size_t kMost = 40;
  std::string words = Words(what);
  // A text of signs alone, or none, says what it is by its bytes.
  if (words.empty()) words = what.empty() ? "_empty" : Words(Bytes(what));
  return (std::to_string(index) + words).substr(0, kMost);
}

std::string Bytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string spelt;
  for (const char c : bytes) {
    if (IsLetterOrDigit(c)) {
      spelt += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      spelt += {' ', 'x', kHex[byte >> 4], kHex[byte & 15], ' '};
    }
  }
  return spelt;
}

std::string FaultName(std::size_t index, ErrorCode code, Place place) {
  return CaseName(index, std::string(ErrorMessage(code)) + " " + std::string(PlaceName(place)));
}

}  // namespace plinar::test_names
