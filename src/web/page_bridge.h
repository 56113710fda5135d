// The few calls between the program and the page that holds it: the bytes
// for the terminal, the typed bytes, the pause, the keeping of the files.
// The page's scripts answer them (web/plinar-page.js, web/plinar-files.js).
#pragma once
#include <string>
#include <string_view>

#include "web/page_devices.h"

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
// The browser's storage keeps the file at `from` under the path `as`; the
// page runs until the storage has answered.
Kept PageKeepFile(const std::string& from, const std::string& as);
// The run has ended: the page says so and offers a new one.
void PageRunEnded();

}  // namespace plinar
