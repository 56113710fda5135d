// What the run changes on the terminal, and the one way back to how the run
// found it. The way back is taken at the end of the run and from the handlers
// of the signals that end it, so it uses only calls safe in a signal handler.
#pragma once
#include <string_view>

namespace plinar {

// Keys from the terminal on fd as they are typed: no echo, no line editing,
// Ctrl+C, Ctrl+S and the like as keys, CR as CR. Output is processed as
// before. The settings found are saved first. False when fd refuses.
bool EnterRawMode(int fd);

// The bytes written to fd on the way back: they put the cursor where the
// shell should go on. Each call replaces the previous bytes.
void SetFarewell(int fd, std::string_view bytes);

// Writes the farewell and gives back the saved settings exactly. Runs once:
// later calls do nothing.
void RestoreTerminal();

}  // namespace plinar
