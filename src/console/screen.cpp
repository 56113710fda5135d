/*
 * PutText cuts text into runs that fit the row and stores each before a listener hears it. NewRow
 * steps down or, from row 24 on, has ScrollUp turn the ring. A finished typed line is replayed
 * with the same wrapping.
 */
#include "console/screen.h"

#include <algorithm>
#include <cstddef>

#include "codepage/cp437.h"

namespace plinar {

void ScreenEvents::OnText(std::string_view bytes) {
  for (const char b : bytes) OnChar(static_cast<unsigned char>(b));
}

Screen::Screen() {
  for (auto& r : cells_) r.fill(' ');
}

std::string Screen::RowText(int row) const {
  const RowCells& cells = Cells(row);
  int last = kColumns;
  while (last > 0 && cells[last - 1] == ' ') --last;
  return Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(cells.data()), last));
}

void Screen::Clear() {
  Reset();
  if (ScreenEvents* heard = Hearing()) heard->OnClear();
}

// scrolls_ is kept, so a writer comparing counts across a reset sees no jump back.
void Screen::Reset() {
  for (auto& r : cells_) r.fill(' ');
  top_ = 0;
  row_ = 1;
  cursor_index_ = 0;
  column_ = 1;
}

void Screen::PutText(std::string_view bytes) {
  while (!bytes.empty()) {
    if (column_ > kColumns) NewRow();
    // Column 79 leaves 80 + 1 - 79 = 2 cells; column 81 would leave 0 and loop forever, hence
    // NewRow first.
    const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(kColumns + 1 - column_));
    PutOnRow(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
}

void Screen::NewRow() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
    // The next row of the ring.
    cursor_index_ = cursor_index_ + 1 < kTextRows ? cursor_index_ + 1 : 0;
  } else {
    ScrollUp();
  }
  if (ScreenEvents* heard = Hearing()) heard->OnNewRow();
}

void Screen::ScrollUp() {
  const int first = top_;
  cells_[first].fill(' ');
  // With top_ 23, slot 23 becomes row 24 and slot 0 becomes row 1.
  top_ = first + 1 < kTextRows ? first + 1 : 0;
  // The row that was first is now row 24; row 25 stays where it is.
  if (row_ == kTextRows) cursor_index_ = first;
  ++scrolls_;
}

void ScreenEvents::OnTyping(int from_column, std::string_view line, bool finished) {
  if (!finished) return;
  int column = from_column;
  while (!line.empty()) {
    // Tested only while text remains: a line ending at column 80 adds no new row.
    if (column > Screen::kColumns) {
      OnNewRow();
      column = 1;
    }
    const std::size_t n = std::min(line.size(), static_cast<std::size_t>(Screen::kColumns + 1 - column));
    OnText(line.substr(0, n));
    column += static_cast<int>(n);
    line.remove_prefix(n);
  }
}

}  // namespace plinar
