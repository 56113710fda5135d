/*
 * Copies the names in a host directory into the caller's list, turning a failed open into the
 * program's own fault.
 */
#include "host_files/directory_listing.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

#include "host_files/file_errors.h"

namespace plinar {

Fault ListDirectoryEntries(const std::string& path, std::vector<std::string>& names) {
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return FileError(errno, FileWork::Loading);
  // Emptied only after the open succeeded: a fault leaves the list untouched.
  names.clear();
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(directory);
  return {};
}

}  // namespace plinar
