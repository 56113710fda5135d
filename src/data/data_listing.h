#pragma once

#include "run/run.h"

namespace plinar {

// The data listings: not built yet, so each returns at once and its menu redraws itself.
void ViewData(Run& run);
void PrintData(Run& run);

}  // namespace plinar
