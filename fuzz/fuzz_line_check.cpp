// Fuzzes the check of a typed line, the number scanner and the lenient
// conversion of the x and y entry loops.
//
// Input: the first byte picks the item kinds of the request (the lists the
// program's prompts use) and the scan start; the rest is the typed line.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fatal_error.h"
#include "runtime/number_syntax.h"
#include "data/text_to_number.h"

namespace {

using plinar::ItemKind;

// The item kinds of the program's input requests.
const std::vector<ItemKind> kRequests[] = {
    {ItemKind::Double},                  // menu choice, y entry with a count, obtain x / y
    {ItemKind::Text},                    // x entry, file name
    {ItemKind::Integer},                 // axis divisions, degree, transformation number
    {ItemKind::Single, ItemKind::Double},  // corrections "n,x= "
    {ItemKind::Double, ItemKind::Double},  // added pair "x,y"
    {ItemKind::Single},                  // transformation constant
};
constexpr std::size_t kRequestCount = sizeof(kRequests) / sizeof(kRequests[0]);

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "fuzz_line_check: %s for the line \"", what);
  for (unsigned char c : line) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", c);
    }
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

bool PlainAscii(std::string_view line) {
  for (unsigned char c : line) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void CheckTypedLine(std::string_view line, const std::vector<ItemKind>& kinds) {
  std::vector<plinar::InputValue> values(kinds.size());
  if (plinar::CheckLine(line, kinds, values) != plinar::LineVerdict::Accepted) {
    // A line of one text item without commas or quotes cannot be refused.
    if (kinds.size() == 1 && kinds[0] == ItemKind::Text && PlainAscii(line) &&
        line.find_first_of(",\"") == std::string_view::npos) {
      Fail("a plain text answer was refused", line);
    }
    return;
  }
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const double v = values[i].number;
    switch (kinds[i]) {
      case ItemKind::Integer:
        if (!(v >= -32768 && v <= 32767) || v != std::nearbyint(v)) Fail("an integer item out of range", line);
        break;
      case ItemKind::Single:
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail("a single item beyond the single range", line);
        break;
      case ItemKind::Double:
        if (!std::isfinite(v)) Fail("a double item that is not finite", line);
        break;
      case ItemKind::Text:
        if (PlainAscii(line) && line.find_first_of(",\"") == std::string_view::npos &&
            values[i].text != TrimBlanks(line)) {
          Fail("a plain text answer did not keep its text", line);
        }
        break;
    }
  }
  // A whole line accepted as one double is the number the scanner reads.
  if (kinds.size() == 1 && kinds[0] == ItemKind::Double) {
    const plinar::ScannedNumber scanned = plinar::ScanNumber(line, 0, plinar::NumberKind::Double);
    if (scanned.fault != plinar::NumberFault::None || scanned.value != values[0].number) {
      Fail("the accepted double differs from the scanned number", line);
    }
  }
}

void CheckScan(std::string_view text, std::size_t start, plinar::NumberKind precision) {
  const plinar::ScannedNumber scanned = plinar::ScanNumber(text, start, precision);
  if (scanned.end < start || scanned.end > text.size()) Fail("the scan ended outside the text", text);
  if (scanned.fault == plinar::NumberFault::None && !std::isfinite(scanned.value)) {
    Fail("a scanned number that is not finite", text);
  }
  if (precision == plinar::NumberKind::Single && scanned.fault == plinar::NumberFault::None &&
      std::fabs(scanned.value) > FLT_MAX) {
    Fail("a single scan beyond the single range without a fault", text);
  }
}

void CheckTextToNumber(std::string_view text) {
  const plinar::ScannedNumber scanned = plinar::ScanNumber(text, 0, plinar::NumberKind::Double);
  try {
    const double v = plinar::TextToNumber(text);
    if (!std::isfinite(v)) Fail("TextToNumber gave a number that is not finite", text);
    if (scanned.fault != plinar::NumberFault::None) Fail("TextToNumber ignored a fault of the scan", text);
  } catch (const plinar::FatalErrorSignal& signal) {
    // Overflow and Type mismatch end the run by design; nothing else may.
    const bool overflow = signal.code == plinar::ErrorCode::Overflow;
    const bool mismatch = signal.code == plinar::ErrorCode::TypeMismatch;
    if (!overflow && !mismatch) Fail("TextToNumber raised an unexpected error", text);
    if ((overflow && scanned.fault != plinar::NumberFault::Overflow) ||
        (mismatch && scanned.fault != plinar::NumberFault::TypeMismatch)) {
      Fail("TextToNumber's error differs from the scan's fault", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckTypedLine(line, kRequests[selector % kRequestCount]);
  const std::size_t start = line.empty() ? 0 : (selector / kRequestCount) % (line.size() + 1);
  CheckScan(line, start, (selector & 0x80) != 0 ? plinar::NumberKind::Single : plinar::NumberKind::Double);
  CheckScan(line, 0, plinar::NumberKind::Double);
  CheckTextToNumber(line);
  return 0;
}
