#pragma once

#include "run/run.h"

namespace plinar {

// The data file: not built yet, so each returns at once and its menu redraws itself.
void SaveData(Run& run);
void LoadData(Run& run);

}  // namespace plinar
