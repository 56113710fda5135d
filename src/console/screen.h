// The 80 x 25 text screen: the single source of truth for what the user sees.
// The terminal, the redirected text stream and the tests only present it.
#pragma once
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace plinar {

// What a text stream needs to follow the screen: the characters as they are
// written, each move to the start of the next row, each clearing, and the
// lines typed.
class ScreenEvents {
 public:
  virtual ~ScreenEvents() = default;
  virtual void OnChar(unsigned char byte) = 0;
  virtual void OnNewRow() = 0;
  virtual void OnClear() = 0;
  // Characters written one after the other on one row: the same as OnChar
  // for each, for a listener that has no quicker way to take a run.
  virtual void OnText(std::string_view bytes);
  // The line being typed from from_column (code page 437), after each key
  // and once more, finished, at Enter or Ctrl+C; the edits of its cells are
  // not heard otherwise. By default the finished line is heard as text
  // written from that column, wrapping after column 80: a stream can only add
  // to what it wrote, so it takes a typed line once it is final.
  virtual void OnTyping(int from_column, std::string_view line, bool finished);
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kTextRows = 24;  // row 25 is never written

  Screen();

  // Rows and columns count from 1. The column is 81 when the row was just
  // filled: the next character first moves to the next row.
  int Row() const { return row_; }
  int Column() const { return column_; }
  unsigned char Cell(int row, int column) const { return Cells(row)[column - 1]; }
  // One row as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;

  // Blank, the cursor at the top left; the listener hears a clearing.
  void Clear();
  // The same, unheard: the screen as a new mode starts it, which the user
  // never saw cleared.
  void Reset();
  // A printable character, with the deferred wrap.
  void Put(unsigned char byte) {
    if (column_ > kColumns) NewRow();
    CursorCells()[column_ - 1] = byte;
    ++column_;
    if (ScreenEvents* heard = Hearing()) heard->OnChar(byte);
  }
  // Printable characters, as Put one after the other would write them; a
  // listener hears them a row's run at a time.
  void PutText(std::string_view bytes);
  void NewRow();                 // to column 1 of the next row, scrolling rows 1-24
  void MoveTo(int row, int column) {
    row_ = row;
    column_ = column;
    cursor_index_ = Index(top_, row);
  }

  // A line is typed from the cursor on: until it is finished the cells
  // change as it is edited, and the listener hears the line itself (OnTyping).
  void BeginTyping() { typing_from_ = column_; }
  // The line as it stands after a key, or finished.
  void Typed(std::string_view line, bool finished) {
    const int from_column = typing_from_;
    if (finished) typing_from_ = 0;
    if (listener_ != nullptr) listener_->OnTyping(from_column, line, finished);
  }

  // Number of scrolls so far: lets a writer that remembers a row follow it.
  long Scrolls() const { return scrolls_; }

  void SetListener(ScreenEvents* listener) { listener_ = listener; }

 private:
  using RowCells = std::array<unsigned char, kColumns>;
  // Rows 1-24 are a ring: a scroll moves where the ring starts instead of
  // copying the rows, and blanks the row that was first and is now last.
  static int Index(int top, int row) {
    if (row > kTextRows) return row - 1;
    const int i = top + row - 1;
    return i < kTextRows ? i : i - kTextRows;
  }
  RowCells& Cells(int row) { return cells_[Index(top_, row)]; }
  const RowCells& Cells(int row) const { return cells_[Index(top_, row)]; }
  RowCells& CursorCells() { return cells_[cursor_index_]; }
  void ScrollUp();
  // Characters that fit on the cursor's row from the cursor on.
  void PutOnRow(std::string_view run) {
    std::memcpy(&CursorCells()[column_ - 1], run.data(), run.size());
    column_ += static_cast<int>(run.size());
    if (ScreenEvents* heard = Hearing()) heard->OnText(run);
  }
  // The listener of the writes, unless there is none or a line is being typed.
  ScreenEvents* Hearing() const { return typing_from_ != 0 ? nullptr : listener_; }

  std::array<RowCells, kRows> cells_;
  int top_ = 0;  // the index in cells_ of row 1
  int row_ = 1;
  // The index in cells_ of the cursor's row, kept as the cursor moves and
  // the rows scroll: nearly every character goes there.
  int cursor_index_ = 0;
  int column_ = 1;
  long scrolls_ = 0;
  ScreenEvents* listener_ = nullptr;
  int typing_from_ = 0;  // the column the typed line starts at; 0: none is typed
};

}  // namespace plinar
