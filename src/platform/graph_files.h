// The pictures of a run kept as PNG files in a folder (PLINAR_GRAPH_FILES):
// GRAFICA1.PNG, GRAFICA2.PNG, ... numbered within the run. A name that is
// taken already is passed over for the next free number: no file that is
// there is ever replaced or written into.
#pragma once
#include <optional>
#include <string>

#include "console/bitmap.h"

namespace plinar {

class GraphFiles {
 public:
  explicit GraphFiles(std::string folder);

  // Writes the picture, its 640 x 200 pixels as they are, to the next free
  // name; the file appears complete or not at all (written unnamed, or under
  // a name of this process's own, then linked to its name, which fails
  // rather than replace a file; where the file system has no links, the name
  // is first taken by an empty file, which the complete one then replaces).
  // A folder that is missing, no folder, or that this user may not write
  // into (or nobody may: a folder without write permission is refused even
  // where a privilege would allow it), and a failed write, are noted for
  // Failures, never thrown.
  void Keep(const Bitmap& picture);
  // A line for each picture that could not be written: which file, and why.
  const std::string& Failures() const { return failures_; }

 private:
  std::string NameOf(int number) const;
  // The file written under the first free name from number on: 0, or the
  // host's error number; number is the name's.
  int Write(const std::string& png, int& number);

  std::string folder_;
  int next_ = 1;
  std::string failures_;
};

// The folder that PLINAR_GRAPH_FILES names; nothing when it is unset or empty.
std::optional<std::string> GraphFolderFromEnvironment();

}  // namespace plinar
