#include "terminal/pc_keys.h"

#include <cstddef>
#include <string_view>

namespace plinar {
namespace {

struct PadCodes {
  unsigned char plain, ctrl, alt;
};

// In the order of PadKey: alone (and with Shift), with Ctrl, with Alt.
constexpr PadCodes kPad[] = {
    {keys::kUp, 141, 152},
    {keys::kDown, 145, 160},
    {keys::kRight, keys::kCtrlRight, 157},
    {keys::kLeft, keys::kCtrlLeft, 155},
    {keys::kHome, 119, 151},
    {keys::kEndKey, keys::kCtrlEnd, 159},
    {keys::kPageUp, 132, 153},
    {keys::kPageDown, 118, 161},
    {keys::kInsert, 146, 162},
    {keys::kDelete, 147, 163},
};

// The first code of a run of function keys, in the order of Modifier. F11
// and F12 came later than F1-F10, with codes of their own.
constexpr unsigned char kF1Codes[] = {keys::kF1, 84, 94, 104};
constexpr unsigned char kF11Codes[] = {keys::kF11, 135, 137, 139};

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
  const auto m = static_cast<std::size_t>(modifier);
  if (number >= 11) return keys::Extended(static_cast<unsigned char>(kF11Codes[m] + number - 11));
  return keys::Extended(static_cast<unsigned char>(kF1Codes[m] + number - 1));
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
