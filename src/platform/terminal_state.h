// What the run changes on the terminal, kept as a stack of steps, each with
// its way back. On every way out (the end of the run, a signal that ends it, a
// fault) the steps are undone newest first; a stop undoes them the same way,
// and the continue after it does them again, oldest first. Undoing and doing
// again use only calls safe in a signal handler, and never wait on a terminal
// whose output is stopped.
#pragma once
#include <string_view>

namespace plinar {

struct TerminalStep;

// Keys from the terminal on fd as they are typed: no echo, no line editing,
// Ctrl+C, Ctrl+S and the like as keys, CR as CR. Output is processed as
// before. The settings found are kept for the way back; what was typed ahead
// stays to be read. False when fd refuses.
bool EnterRawMode(int fd);

// The terminal's suspend key (normally Ctrl+Z) in the settings EnterRawMode
// found; -1 when there is none.
int SuspendKey();

// A step of bytes: do_bytes, which the caller has just written to fd, are
// written again after each continue; undo_bytes on the way back. The step
// lasts for the run.
TerminalStep* PushTerminalStep(int fd, std::string_view do_bytes, std::string_view undo_bytes);
// The bytes that undo the step from now on.
void SetUndoBytes(TerminalStep* step, std::string_view undo_bytes);

// For a stop, and the continue after it. The steps are done again only while
// the program is in the terminal's foreground (a program continued in the
// background leaves the terminal to the shell): false when they were not.
void UndoTerminalSteps();
bool RedoTerminalSteps();

// The way back for good: every step undone, once; later calls do nothing.
// Signals stay blocked from then on.
void RestoreTerminal();

}  // namespace plinar
