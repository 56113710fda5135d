// The signals the run answers. Those that end a process end the run: the
// terminal is given back and the exit status is 0; a fault (SIGSEGV, SIGBUS,
// SIGFPE, SIGABRT) gives the terminal back and then takes its own course. A
// stop (SIGTSTP) leaves the terminal as it was found before the process
// stops, and the continue takes it again and asks for the whole screen anew,
// as a resized window does. A closed output pipe and a file grown past its
// limit are only failed writes.
#pragma once
#include <sys/types.h>
#include <string>

namespace plinar {

// The signals that end the run are held (blocked) from the program's first
// instruction, so that one sent at once after the start waits for its
// handler: InstallSignalHandlers lets them in once every handler is in place,
// and a process that installs none (one that only prints its usage) lets
// them in with ReleaseEndingSignals. Either leaves the signal mask as the
// process found it.
void HoldEndingSignals();
void ReleaseEndingSignals();
void InstallSignalHandlers();

// True once after each resize of the window and each continue after a stop.
bool TakeRedrawAsked();

// The terminal's suspend key typed while it is raw (so it arrived as a key):
// stops the program's process group, as the terminal does with the key.
void StopForSuspendKey();

// A child of the run in a process group of its own (the print spooler's
// job), 0 once there is none: a signal that ends the run ends that whole
// group first, so that nothing of it is left running.
void SetChildGroup(pid_t group);
// The name of the temporary file a save is writing: a signal that ends the
// run before the save has put it in place removes it. Forgotten once it is
// in place or removed.
void NoteTemporaryFile(const std::string& path);
void ForgetTemporaryFile();

}  // namespace plinar
