// The page's folder as the whole disk of its run: the program's names are
// resolved inside it, so that nothing it saves lands where the page's
// storage does not keep it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plinar {

// The host path of `path` inside `folder`, which stands for both the root
// ("/") and the current directory ("."). ".." leads up, as far as the folder
// and never above it: nothing comes back for a path that climbs out, as for
// a directory that is not there.
std::optional<std::string> InFolder(std::string_view folder, std::string_view path);

}  // namespace plinar
