// Writing to a descriptor whatever the kernel takes at a time.
#pragma once
#include <string_view>

namespace plinar {

// Writes all the bytes; false when the descriptor refuses them (a closed
// pipe, a terminal that went away). Safe in a signal handler.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace plinar
