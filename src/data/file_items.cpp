#include "data/file_items.h"

#include "console/break_key.h"
#include "runtime/arithmetic.h"

namespace plinar {
namespace {

bool EndsItem(int c) { return c == ',' || c == ' ' || c == '\r'; }

}  // namespace

int FileItems::Peek(Place place) {
  for (;;) {
    if (pos_ == piece_.size()) {
      if (ended_) return kEnd;
      if (unlooked_ >= kBreakEvery) {
        unlooked_ = 0;
        BreakIfTyped(keyboard_);
      }
      if (const Fault fault = reader_.Read(piece_)) FatalError(*fault, place);
      pos_ = 0;
      unlooked_ += piece_.size();
      ended_ = piece_.empty();
      continue;
    }
    const char c = piece_[pos_];
    if (c == '\0') {
      ++pos_;
      continue;
    }
    // The line feed of a CR LF adds nothing; one alone, as the files of
    // today's editors end their lines, is a line end of its own.
    if (c == '\n' && after_cr_) {
      after_cr_ = false;
      ++pos_;
      continue;
    }
    return c == '\n' ? '\r' : static_cast<unsigned char>(c);
  }
}

// Takes the character Peek gave.
void FileItems::Take() {
  after_cr_ = piece_[pos_] == '\r';
  ++pos_;
}

double FileItems::ReadNumber(ItemKind kind, Place place) {
  // A line end before an item separates like a blank, so a pair may stand on
  // one line or on two, and an empty line holds no item.
  while (Peek(place) == ' ' || Peek(place) == '\r') Take();
  if (Peek(place) == kEnd) FatalError(ErrorCode::InputPastEndOfFile, place);

  item_.clear();
  for (int c = Peek(place); c != kEnd && !EndsItem(c); c = Peek(place)) {
    if (item_.size() < kLongestItem) item_ += static_cast<char>(c);
    Take();
  }
  const ScannedNumber number =
      ScanNumber(item_, 0, kind == ItemKind::Single ? NumberKind::Single : NumberKind::Double);
  if (number.fault == NumberFault::Overflow) FatalError(ErrorCode::Overflow, place);
  if (number.fault == NumberFault::TypeMismatch) FatalError(ErrorCode::TypeMismatch, place);

  while (Peek(place) == ' ') Take();
  if (Peek(place) == ',' || Peek(place) == '\r') Take();

  if (kind != ItemKind::Integer) return number.value;
  return RoundToInteger(number.value, place);
}

}  // namespace plinar
