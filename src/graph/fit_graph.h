#pragma once

#include "run/run.h"

namespace plinar {

// The fit graph: not built yet, so each returns at once and its menu redraws itself.
void DrawFitGraph(Run& run);

}  // namespace plinar
