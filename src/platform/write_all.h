// Writing to a descriptor whatever the kernel takes at a time.
#pragma once
#include <string_view>

namespace plinar {

// Writes all the bytes, waiting while the descriptor cannot take more; false
// when it refuses them for good (a closed pipe, no room, an I/O error, a
// terminal that went away).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace plinar
