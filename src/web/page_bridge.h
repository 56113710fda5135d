// The few calls between the program and the page that holds it: the bytes
// for the terminal, the typed bytes, the pause, the keeping of the files, the
// picture kept.
// The page's scripts answer them (web/plinar-page.js, web/plinar-files.js).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "web/page_devices.h"

namespace plinar {

// Bytes for the terminal of the page, as a terminal takes them.
void PageWrite(std::string_view bytes);
// The bytes typed on the page and not yet taken, up to capacity of them,
// taken now without waiting; how many.
std::size_t PageTakeTyped(unsigned char* buffer, std::size_t capacity);
// Lets the page run until a byte has been typed, for up to timeout_ms (for
// ever when negative; for a moment when 0): whether one is there.
bool PageWaitTyped(int timeout_ms);
// Drops the bytes typed and not yet taken.
void PageDropTyped();
// Lets the page run for a while.
void PageSleep(int ms);
// The size of one character cell of the terminal, in pixels.
void PageCellSize(int& width, int& height);
// The browser's storage keeps the file at `from` under the path `as`; the
// page runs until the storage has answered.
Kept PageKeepFile(const std::string& from, const std::string& as);
// The picture shown now, as a PNG file for the page to offer; empty when
// none is shown.
void PageKeepPicture(std::string_view png);
// The run has ended: the page says so and offers a new one.
void PageRunEnded();

}  // namespace plinar
