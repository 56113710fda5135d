#include "console/file_items.h"

#include "runtime/arithmetic.h"

namespace plinar {
namespace {

bool EndsItem(char c) { return c == ',' || c == ' ' || c == '\r'; }

}  // namespace

FileItems::FileItems(std::string_view bytes) {
  bytes_.reserve(bytes.size());
  bool after_cr = false;
  for (char c : bytes) {
    if (c == '\0') continue;
    // The line feed of a CR LF adds nothing; one alone, as the files of
    // today's editors end their lines, is a line end of its own.
    if (c == '\n' && after_cr) {
      after_cr = false;
      continue;
    }
    after_cr = c == '\r';
    bytes_ += c == '\n' ? '\r' : c;
  }
}

double FileItems::ReadNumber(ItemKind kind, Place place) {
  // A line end before an item separates like a blank, so a pair may stand on
  // one line or on two, and an empty line holds no item.
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\r')) ++pos_;
  if (pos_ == bytes_.size()) FatalError(ErrorCode::InputPastEndOfFile, place);

  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && !EndsItem(bytes_[pos_])) ++pos_;
  const std::string_view item = std::string_view(bytes_).substr(start, pos_ - start);
  const ScannedNumber number =
      ScanNumber(item, 0, kind == ItemKind::Single ? NumberKind::Single : NumberKind::Double);
  if (number.fault == NumberFault::Overflow) FatalError(ErrorCode::Overflow, place);
  if (number.fault == NumberFault::TypeMismatch) FatalError(ErrorCode::TypeMismatch, place);

  while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
  if (pos_ < bytes_.size() && (bytes_[pos_] == ',' || bytes_[pos_] == '\r')) ++pos_;

  if (kind != ItemKind::Integer) return number.value;
  return RoundToInteger(number.value, place);
}

}  // namespace plinar
