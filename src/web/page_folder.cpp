/*
 * Resolves a path by its text alone: names go on a stack, ".." takes the last one off, and what
 * remains is joined to the folder.
 */
#include "web/page_folder.h"

#include <vector>

namespace plinar {

std::optional<std::string> InFolder(std::string_view folder, std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (parts.empty()) {
      return std::nullopt;
    } else {
      parts.pop_back();
    }
  }
  std::string inside(folder);
  // With the folder "/d", "a/./b/../c" gives "/d/a/c", and "/" gives "/d".
  for (const std::string_view part : parts) (inside += '/') += part;
  return inside;
}

}  // namespace plinar
