// Fuzzes what a terminal answers and tells of its window: the reply scanner
// over any bytes, then the picture's size from the window the host tells and
// the cell the answers tell. Whatever they say, every answer byte is taken
// apart without overreading, and the picture stays within the largest screen
// and within the window.
//
// Input: 8 bytes of the host's window (rows, columns, pixel width, pixel
// height: 16 bits each, as the kernel keeps them), then the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "terminal/picture_frame.h"
#include "terminal/terminal_replies.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_terminal_replies: %s\n", what);
  std::abort();
}

int Sixteen(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plinar;
  if (size < 8) return 0;
  const int rows = Sixteen(data), columns = Sixteen(data + 2);
  ReplyScanner scanner;
  for (std::size_t i = 8; i < size; ++i) scanner.Feed(data[i]);
  const TerminalReplies& replies = scanner.Replies();
  const ToldCell cell = CellFromReplies(replies, rows, columns);

  const ToldWindow told{rows, columns, Sixteen(data + 4), Sixteen(data + 6), cell.width, cell.height};
  const PictureFrame frame = FramePicture(told);
  if (frame.rows < 1 || frame.columns < 1 || frame.cell_width < 1 || frame.cell_height < 1)
    Fail("a figure of the frame below 1");
  for (const PictureWay way : {PictureWay::Kitty, PictureWay::Sixel}) {
    const Extent picture = SizePicture(frame, way);
    if (picture.width < 1 || picture.height < 1 || picture.width > kLargestScreenWidth ||
        picture.height > kLargestScreenHeight)
      Fail("a picture beyond the largest screen");
    if (picture.width > frame.columns * frame.cell_width || picture.height > frame.rows * frame.cell_height)
      Fail("a picture beyond the window");
  }
  return 0;
}
