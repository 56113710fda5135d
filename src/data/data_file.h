// The data file: the pairs and their settings as text, the typed name with
// ".dat" added.
#pragma once
#include "run/run.h"

namespace plinar {

// Asks for the name and writes the data set under it. The file is written
// beside the old one under a name of its own and put in its place only when
// it is complete, so a save that fails leaves the earlier file as it was.
void SaveData(Run& run);
// Asks for the name and reads the data set from it. A count above 200 or a
// degree above 10 is refused with a message and the data stay as they were.
void LoadData(Run& run);

}  // namespace plinar
