// How typed letters beyond ASCII arrive, and how the screen's letters are
// written back: the character set of the user's terminal.
#pragma once

namespace plinar {

enum class TextEncoding { Utf8, Latin1, Latin9, Ascii };

}  // namespace plinar
