// Writing to a descriptor whatever the kernel takes at a time.
#pragma once
#include <string_view>

namespace plinar {

// What a descriptor that cannot take more just now means: the terminal may
// have been left non-blocking by another program, and is waited for; a
// printer that is busy has timed out, and a file never is.
enum class WhenBusy { Wait, Refuse };

// Writes all the bytes. Returns 0, or the host's error number when the
// descriptor refuses them (a closed pipe, no room, an I/O error, a terminal
// that went away; EIO for a device that takes nothing and says nothing).
int WriteAll(int fd, std::string_view bytes, WhenBusy busy);

}  // namespace plinar
