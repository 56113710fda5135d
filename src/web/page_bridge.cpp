#include "web/page_bridge.h"

#include <emscripten.h>

// Each call goes to a function of the page's script, given to the module when
// the page started it. The waits return to the browser until the page has
// an answer (Asyncify).
// clang-format off
EM_JS(void, plinar_page_write, (const char* bytes, int size), {
  Module.plinarPage.write(HEAPU8.slice(bytes, bytes + size));
});
EM_ASYNC_JS(int, plinar_page_next_byte, (int timeout_ms), {
  return await Module.plinarPage.nextByte(timeout_ms);
});
EM_JS(void, plinar_page_drop_typed, (), {
  Module.plinarPage.dropTyped();
});
EM_ASYNC_JS(void, plinar_page_sleep, (int ms), {
  await new Promise(resolve => setTimeout(resolve, ms));
});
EM_JS(int, plinar_page_cell_width, (), {
  return Module.plinarPage.cellSize().width;
});
EM_JS(int, plinar_page_cell_height, (), {
  return Module.plinarPage.cellSize().height;
});
EM_ASYNC_JS(int, plinar_page_keep_file, (const char* from, const char* as), {
  return await Module.plinarPage.keepFile(UTF8ToString(from), UTF8ToString(as));
});
EM_JS(void, plinar_page_run_ended, (), {
  Module.plinarPage.runEnded();
});
// clang-format on

namespace plinar {

void PageWrite(std::string_view bytes) {
  if (!bytes.empty()) plinar_page_write(bytes.data(), static_cast<int>(bytes.size()));
}
int PageNextByte(int timeout_ms) { return plinar_page_next_byte(timeout_ms); }
void PageDropTyped() { plinar_page_drop_typed(); }
void PageSleep(int ms) { plinar_page_sleep(ms); }
void PageCellSize(int& width, int& height) {
  width = plinar_page_cell_width();
  height = plinar_page_cell_height();
}
Kept PageKeepFile(const std::string& from, const std::string& as) {
  // The page answers 0 when kept, 1 when the storage has no room, 2 when it
  // failed otherwise.
  switch (plinar_page_keep_file(from.c_str(), as.c_str())) {
    case 0: return Kept::Yes;
    case 1: return Kept::NoRoom;
    default: return Kept::Failed;
  }
}
void PageRunEnded() { plinar_page_run_ended(); }

}  // namespace plinar
