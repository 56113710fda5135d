// The names in a directory of the host's file system, as both hosts list
// them for the program's lookup of a name without regard to case.
#pragma once
#include <string>
#include <vector>

#include "console/devices.h"

namespace plinar {

// The names in the directory at `path`, without "." and "..", in the order
// the host gives them; a fault as for a load otherwise.
Fault ListDirectoryEntries(const std::string& path, std::vector<std::string>& names);

}  // namespace plinar
