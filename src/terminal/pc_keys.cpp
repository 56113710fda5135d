#include "terminal/pc_keys.h"

#include <cstddef>
#include <string_view>

namespace plinar {
namespace {

struct PadCodes {
  unsigned char plain, ctrl, alt;
};

// In the order of PadKey.
constexpr PadCodes kPad[] = {
    {72, 141, 152},   // Up
    {80, 145, 160},   // Down
    {77, 116, 157},   // Right
    {75, 115, 155},   // Left
    {71, 119, 151},   // Home
    {79, 117, 159},   // End
    {73, 132, 153},   // PgUp
    {81, 118, 161},   // PgDn
    {82, 146, 162},   // Ins
    {83, 147, 163},   // Del
};

// The keys of a row of the PC keyboard, unshifted and shifted, with the
// code Alt gives the first of them; the codes of a row follow each other.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  unsigned char first_alt_code;
};

// The digit row's Alt codes stand apart from its scan codes.
constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 120},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

}  // namespace

Key PadKeyWith(PadKey key, Modifier modifier) {
  const PadCodes& codes = kPad[static_cast<std::size_t>(key)];
  switch (modifier) {
    case Modifier::Ctrl: return keys::Extended(codes.ctrl);
    case Modifier::Alt: return keys::Extended(codes.alt);
    case Modifier::None:
    case Modifier::Shift: break;
  }
  return keys::Extended(codes.plain);
}

Key FunctionKeyWith(int number, Modifier modifier) {
  if (number >= 11) {
    // F11 and F12 came later, with codes of their own.
    const int k = number - 11;
    switch (modifier) {
      case Modifier::None: return keys::Extended(static_cast<unsigned char>(keys::kF11 + k));
      case Modifier::Shift: return keys::Extended(static_cast<unsigned char>(135 + k));
      case Modifier::Ctrl: return keys::Extended(static_cast<unsigned char>(137 + k));
      case Modifier::Alt: return keys::Extended(static_cast<unsigned char>(139 + k));
    }
  }
  const int k = number - 1;
  switch (modifier) {
    case Modifier::None: break;
    case Modifier::Shift: return keys::Extended(static_cast<unsigned char>(84 + k));
    case Modifier::Ctrl: return keys::Extended(static_cast<unsigned char>(94 + k));
    case Modifier::Alt: return keys::Extended(static_cast<unsigned char>(104 + k));
  }
  return keys::Extended(static_cast<unsigned char>(keys::kF1 + k));
}

std::optional<Key> AltWith(unsigned char printable) {
  for (const KeyRow& row : kRows) {
    for (std::string_view characters : {row.plain, row.shifted}) {
      const std::size_t at = characters.find(static_cast<char>(printable));
      if (at != std::string_view::npos)
        return keys::Extended(static_cast<unsigned char>(row.first_alt_code + at));
    }
  }
  return std::nullopt;
}

}  // namespace plinar
