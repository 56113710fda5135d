// The signals the run answers: those that end it give the terminal back and
// exit with status 0, a resized window is noted for the display, and a closed
// output pipe is only a failed write.
#pragma once

namespace plinar {

void InstallSignalHandlers();

// True once after each resize of the window.
bool TakeWindowResized();

}  // namespace plinar
