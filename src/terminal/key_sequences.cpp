#include "terminal/key_sequences.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "terminal/pc_keys.h"

namespace plinar {
namespace {

constexpr Key kUnnamed = keys::Extended(keys::kUnnamed);
constexpr int kAbsent = -1;

// The numbers between the semicolons; false when a field holds more than
// digits (sub-parameters, markers).
bool Numbers(std::string_view parameters, std::vector<int>& numbers) {
  if (parameters.empty()) return true;
  int value = kAbsent;
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(value);
      value = kAbsent;
    } else if (c >= '0' && c <= '9') {
      value = std::min((value == kAbsent ? 0 : value) * 10 + (c - '0'), 9999);
    } else {
      return false;
    }
  }
  numbers.push_back(value);
  return true;
}

int Field(const std::vector<int>& numbers, std::size_t k, int otherwise) {
  return k < numbers.size() && numbers[k] != kAbsent ? numbers[k] : otherwise;
}

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
Modifier ModifierOf(int parameter) {
  if (parameter < 2) return Modifier::None;
  const int bits = parameter - 1;
  if ((bits & (2 | 8)) != 0) return Modifier::Alt;
  if ((bits & 4) != 0) return Modifier::Ctrl;
  return Modifier::Shift;
}

// The modifier of a key named by its final byte: the second number
// ("CSI 1 ; 5 D"), or in older forms the only one ("CSI 5 D", "SS3 5 P").
Modifier FinalKeyModifier(const std::vector<int>& numbers) {
  return ModifierOf(Field(numbers, numbers.size() >= 2 ? 1 : 0, 1));
}

std::optional<PadKey> CursorKeyOf(char final) {
  switch (final) {
    case 'A': return PadKey::Up;
    case 'B': return PadKey::Down;
    case 'C': return PadKey::Right;
    case 'D': return PadKey::Left;
    case 'H': return PadKey::Home;
    case 'F': return PadKey::End;
    default: return std::nullopt;
  }
}

// rxvt's lower-case arrows: Shift with CSI, Ctrl with SS3.
std::optional<PadKey> RxvtArrowOf(char final) {
  switch (final) {
    case 'a': return PadKey::Up;
    case 'b': return PadKey::Down;
    case 'c': return PadKey::Right;
    case 'd': return PadKey::Left;
    default: return std::nullopt;
  }
}

// The keys of the VT220 numbering, "CSI n ~" (with rxvt's "^", "$", "@").
Key NumberedKey(int number, Modifier modifier) {
  switch (number) {
    case 1:
    case 7: return PadKeyWith(PadKey::Home, modifier);
    case 2: return PadKeyWith(PadKey::Insert, modifier);
    case 3: return PadKeyWith(PadKey::Delete, modifier);
    case 4:
    case 8: return PadKeyWith(PadKey::End, modifier);
    case 5: return PadKeyWith(PadKey::PageUp, modifier);
    case 6: return PadKeyWith(PadKey::PageDown, modifier);
    case 23: return FunctionKeyWith(11, modifier);
    case 24: return FunctionKeyWith(12, modifier);
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKeyWith(number - 10, modifier);
  if (number >= 17 && number <= 21) return FunctionKeyWith(number - 11, modifier);
  return kUnnamed;  // F13 and beyond, and whatever else a terminal numbers
}

std::optional<Key> CsiKey(char final, const std::vector<int>& numbers) {
  if (const auto pad = CursorKeyOf(final)) return PadKeyWith(*pad, FinalKeyModifier(numbers));
  if (final >= 'P' && final <= 'S') {
    // A cursor position report has the same form as F3 with a modifier;
    // only "1 ; modifier" is taken for the key.
    if (final == 'R' && numbers.size() == 2 && (Field(numbers, 0, 1) != 1 || Field(numbers, 1, 1) > 16))
      return std::nullopt;
    return FunctionKeyWith(final - 'P' + 1, FinalKeyModifier(numbers));
  }
  if (const auto pad = RxvtArrowOf(final); pad && numbers.empty()) return PadKeyWith(*pad, Modifier::Shift);
  switch (final) {
    case 'Z': return keys::Extended(keys::kShiftTab);
    case '~':
      // Beyond the key and its modifier: xterm's other keys, "CSI 27 ; m ; c ~".
      if (numbers.size() > 2) return kUnnamed;
      return NumberedKey(Field(numbers, 0, 0), ModifierOf(Field(numbers, 1, 1)));
    case '^':
    case '@': return NumberedKey(Field(numbers, 0, 0), Modifier::Ctrl);
    case '$': return NumberedKey(Field(numbers, 0, 0), Modifier::Shift);
    // Reports, not keys: window (t), status (n), terminal parameters (x),
    // focus (I, O), mouse (M, m).
    case 't':
    case 'n':
    case 'x':
    case 'I':
    case 'O':
    case 'M':
    case 'm': return std::nullopt;
    default: return kUnnamed;
  }
}

// SS3 keys: the cursor and F1-F4 keys, rxvt's Ctrl with the arrows, and the
// keypad in application mode, which is its characters.
Key Ss3Key(char final, const std::vector<int>& numbers) {
  if (const auto pad = CursorKeyOf(final)) return PadKeyWith(*pad, FinalKeyModifier(numbers));
  if (final >= 'P' && final <= 'S') return FunctionKeyWith(final - 'P' + 1, FinalKeyModifier(numbers));
  if (const auto pad = RxvtArrowOf(final)) return PadKeyWith(*pad, Modifier::Ctrl);
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return keys::Char(static_cast<unsigned char>(kKeypad[final - 'j']));
  if (final == 'M') return keys::Char(keys::kEnter);
  if (final == 'X') return keys::Char('=');
  return kUnnamed;
}

}  // namespace

std::optional<Key> KeyOfSequence(const ControlSequence& sequence) {
  const std::string& p = sequence.parameters;
  // Private markers and intermediate bytes belong to replies: device
  // attributes "CSI ? 1 ; 2 c", modes "CSI ? 1 ; 2 $ y", mouse "CSI < ...".
  if (!p.empty() && p[0] >= '<' && p[0] <= '?') return std::nullopt;
  if (!sequence.intermediates.empty()) return std::nullopt;
  std::vector<int> numbers;
  if (sequence.cut || !Numbers(p, numbers)) return kUnnamed;
  if (sequence.introducer == 'O') return Ss3Key(sequence.final, numbers);
  return CsiKey(sequence.final, numbers);
}

bool DollarEndsRxvtKey(const ControlSequence& so_far) {
  const std::string& p = so_far.parameters;
  return so_far.introducer == '[' && so_far.intermediates.empty() && !p.empty() &&
         std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace plinar
