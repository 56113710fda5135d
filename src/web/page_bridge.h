// The few calls between the program and the page that holds it: the bytes
// for the terminal, the typed bytes, the pause, the saving of the files.
// The page's script answers them (web/plinar-page.js).
#pragma once
#include <string_view>

namespace plinar {

// Bytes for the terminal of the page, as a terminal takes them.
void PageWrite(std::string_view bytes);
// The next byte typed on the page (0-255), waiting up to timeout_ms (for ever
// when negative) and letting the page run meanwhile; -1 when none came.
int PageNextByte(int timeout_ms);
// Drops the bytes typed and not yet taken.
void PageDropTyped();
// Lets the page run for a while.
void PageSleep(int ms);
// The size of one character cell of the terminal, in pixels.
void PageCellSize(int& width, int& height);
// The files of the run's storage are written to the browser's storage.
void PageSaveFiles();
// The run has ended: the page says so and offers a new one.
void PageRunEnded();

}  // namespace plinar
