/*
 * Scans the text from its first character as a double and returns the value unless the scan
 * reports a fault.
 */
#include "data/text_to_number.h"

#include "runtime/fatal_error.h"
#include "runtime/number_syntax.h"

namespace plinar {

double TextToNumber(std::string_view text) {
  const ScannedNumber scanned = ScanNumber(text, 0, NumberKind::Double);
  // The fault cases need no break, since FatalError does not return.
  switch (scanned.fault) {
    case NumberFault::Overflow:
      FatalError(ErrorCode::Overflow, Place::TextToNumberOverflow);
    case NumberFault::TypeMismatch:
      FatalError(ErrorCode::TypeMismatch, Place::TextToNumberTypeMismatch);
    case NumberFault::None:
      break;
  }
  return scanned.value;
}

}  // namespace plinar
