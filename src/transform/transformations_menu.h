#pragma once

#include "run/run.h"

namespace plinar {

// The transformations menu: not built yet, so each returns at once and its menu redraws itself.
void TransformationsMenu(Run& run);

}  // namespace plinar
