// Items on a channel: strings and numbers, separated by nothing, a jump to
// the next print zone of 14 columns, or a line end.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/channel.h"
#include "runtime/number_text.h"

namespace plinar {

enum class Separator { None, Zone, End };

struct Number {
  double value;
  NumberKind kind;
};
inline Number Integer(std::int16_t v) { return {static_cast<double>(v), NumberKind::Integer}; }
inline Number Single(float v) { return {static_cast<double>(v), NumberKind::Single}; }
inline Number Double(double v) { return {v, NumberKind::Double}; }

// A string item; the text is UTF-8 and is written as code page 437.
void WriteItem(Channel& channel, std::string_view text, Separator separator = Separator::None);
// A number item: its number text followed by one blank.
void WriteItem(Channel& channel, Number number, Separator separator = Separator::None);
void TabTo(Channel& channel, int column);
inline void EndLine(Channel& channel) { channel.EndLine(); }

// Code page 437 bytes written as they stand, without the fit rule.
inline void WriteBytes(Channel& channel, std::string_view bytes) { channel.PutText(bytes); }

}  // namespace plinar
