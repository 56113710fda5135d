#include "console/fatal_report.h"

#include <cstdio>
#include <string>

#include "console/output.h"

namespace plinar {
namespace {

constexpr std::string_view kModuleName = "PLINAR  ";  // filled with blanks to 8 characters

void AwaitKey(Console& console) {
  EndLine(console.channel);
  WriteBytes(console.channel, "Hit any key to return to system");
  console.display.Show(console.screen);
  // Keys pressed at the moment of the failure must not end the wait. Any key
  // ends it, Ctrl+C too: the run is over and breaks no more.
  console.keyboard.DiscardTypeAhead();
  console.display.Show(console.screen);
  console.keyboard.NextKey();
  EndLine(console.channel);
}

// A report written over the picture stays there until the key; the text
// screen, which holds the report, comes back only as the run ends.
void AwaitReturnToSystem(Console& console) {
  if (console.interactive) AwaitKey(console);
  LeavePicture(console);
}

}  // namespace

std::string AddressText(Place place) {
  const auto value = static_cast<std::uint32_t>(place);
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(value >> 16),
                static_cast<unsigned>(value & 0xFFFF));
  return text;
}

void WriteFatalReport(Console& console, ErrorCode code, Place place) {
  EndLine(console.channel);
  std::string line(ErrorMessage(code));
  line += " in module ";
  line += kModuleName;
  line += " at address ";
  line += AddressText(place);
  WriteBytes(console.channel, line);
  EndLine(console.channel);
  AwaitReturnToSystem(console);
}

void WriteBreakReport(Console& console) {
  EndLine(console.channel);
  WriteBytes(console.channel, "*Break*");
  EndLine(console.channel);
  AwaitReturnToSystem(console);
}

}  // namespace plinar
