// What the user's terminal can show the picture with, asked once at start-up.
#pragma once
#include <string>

#include "terminal/text_encoding.h"
#include "terminal/picture_way.h"

namespace plinar {

struct TerminalGraphics {
  PictureWay way = PictureWay::Ascii;
  int cell_width = 0;  // pixels of a character cell as the terminal told them; 0 when unknown
  int cell_height = 0;
};

// The environment variable PLINAR_GRAPHICS (kitty, sixel, braille, ascii)
// forces a way and nothing is asked. Otherwise, when both descriptors are a
// terminal, the queries go out and the answers are read until the device
// attributes come, or about 300 ms pass with no answer begun; a terminal
// that has begun to answer is given up to 3 s and 1 MB to finish, so that a
// reply in pieces or a long one is read whole. Every byte of an answer is
// consumed here, none reaches a prompt, and the keys typed ahead meanwhile
// are handed back in typed_ahead. Call it before the first screen is drawn,
// with the keyboard in raw mode, so that a terminal that echoes is drawn
// over.
TerminalGraphics ProbeTerminal(int in_fd, int out_fd, TextEncoding letters, std::string& typed_ahead);

}  // namespace plinar
