// The two conventional options every command on this system answers; the
// program reads nothing else of its command line.
#pragma once
#include <optional>
#include <span>
#include <string>

namespace plinar {

// The text that --help or --version (whichever comes first among the
// arguments) prints on standard output; nothing when neither is there, and
// the program then starts as usual, every other argument ignored.
std::optional<std::string> OptionAnswer(std::span<const char* const> arguments);

}  // namespace plinar
