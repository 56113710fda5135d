// The name of a data file: the typed name with ".dat" added, held to the
// rules of names on the original file system, and found on today's file
// system without regard to case, as that one found it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "runtime/fatal_error.h"

namespace plinar {

struct DataFileName {
  bool from_root = false;            // the name began with "\" or "/"
  std::vector<std::string> folders;  // the directories on the way, upper case
  std::string file;                  // e.g. "DATOS.DAT"
};

// Upper case, ".DAT" added, a leading drive letter and colon dropped (there
// are no drives); "\" and "/" both separate directories. A name against the
// rules ends the run with "Bad file name".
DataFileName CheckDataFileName(std::string_view typed, Place place);

// The host path of the name. Each part is matched against the entries of its
// directory without regard to case: of two that differ only by case, the one
// written exactly in upper case, else the first in byte order. A part that
// matches nothing stays in upper case (a new file is created so).
std::string FindHostPath(Devices& devices, const DataFileName& name);

}  // namespace plinar
