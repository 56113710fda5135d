// The few control sequences the program sends to a terminal: the ones every
// terminal of the VT family and its descendants knows.
#pragma once
#include <string>
#include <string_view>

namespace plinar {

inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kClearWindow = "\x1b[H\x1b[2J";

// The cursor to a row and column of the window, both from 1.
inline void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace plinar
