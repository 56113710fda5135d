#include "console/line_input.h"

#include <span>
#include <string>

#include "console/cp437.h"
#include "runtime/fatal_error.h"
#include "console/line_editor.h"
#include "console/output.h"

namespace plinar {

std::vector<InputValue> ReadLine(Console& console, std::string_view prompt, bool question,
                                 std::initializer_list<ItemKind> kinds) {
  Channel& screen = console.channel;
  for (;;) {
    // The prompt is written as it stands, wrapping at column 80.
    if (IsAscii(prompt)) {
      WriteBytes(screen, prompt);
    } else {
      WriteBytes(screen, ToCodePage437(prompt));
    }
    if (question) WriteBytes(screen, "? ");
    const std::string line = EditLine(console);
    EndLine(screen);
    CheckedLine checked = CheckLine(line, std::span(kinds.begin(), kinds.size()));
    if (checked.verdict == LineVerdict::Accepted) return std::move(checked.values);
    EndLine(screen);
    if (checked.verdict == LineVerdict::Overflow || checked.verdict == LineVerdict::TypeMismatch) {
      WriteBytes(screen, checked.verdict == LineVerdict::Overflow ? "Overflow" : "Type mismatch");
      EndLine(screen);
    }
    WriteBytes(screen, "Redo from start");
    EndLine(screen);
  }
}

void KeyWait(Console& console) {
  WriteItem(console.channel, "Pulse una tecla para continuar...", Separator::End);
  Beep(console);
  if (keys::IsBreak(NextKey(console))) throw BreakSignal{};
}

void Refuse(Console& console, std::string_view message) {
  WriteItem(console.channel, message, Separator::End);
  KeyWait(console);
}

}  // namespace plinar
