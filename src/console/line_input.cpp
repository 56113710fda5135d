#include "console/line_input.h"

#include <span>
#include <string>

#include "codepage/cp437.h"
#include "console/line_editor.h"
#include "console/output.h"

namespace plinar {
namespace {

// The prompt is written as it stands, wrapping at column 80.
void WritePrompt(Channel& screen, std::string_view prompt) {
  // ASCII is the same in both: nothing to convert, and no text made.
  // Converting every text makes make bench's whole session 2 % slower.
  if (IsAscii(prompt)) return WriteBytes(screen, prompt);
  WriteBytes(screen, ToCodePage437(prompt));
}

}  // namespace

void ReadLine(Console& console, std::string_view prompt, bool question, std::span<const ItemKind> kinds,
              std::span<InputValue> values) {
  Channel& screen = console.channel;
  for (;;) {
    // Most answers have no prompt but the question mark.
    if (!prompt.empty()) WritePrompt(screen, prompt);
    if (question) WriteBytes(screen, "? ");
    const std::string line = EditLine(console);
    // EditLine leaves the cursor right after the typed text, so the row is ended here before a
    // message or the caller's next output.
    EndLine(screen);
    const LineVerdict verdict = CheckLine(line, kinds, values);
    if (verdict == LineVerdict::Accepted) return;
    EndLine(screen);
    if (verdict == LineVerdict::Overflow || verdict == LineVerdict::TypeMismatch) {
      WriteBytes(screen, verdict == LineVerdict::Overflow ? "Overflow" : "Type mismatch");
      EndLine(screen);
    }
    WriteBytes(screen, "Redo from start");
    EndLine(screen);
  }
}

void KeyWait(Console& console) {
  WriteItem(console.channel, "Pulse una tecla para continuar...", Separator::End);
  Beep(console);
  NextKey(console);
}

void Refuse(Console& console, std::string_view message) {
  WriteItem(console.channel, message, Separator::End);
  KeyWait(console);
}

}  // namespace plinar
