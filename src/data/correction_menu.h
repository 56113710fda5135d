#pragma once

#include "run/run.h"

namespace plinar {

// The correction menu: not built yet, so each returns at once and its menu redraws itself.
void CorrectionMenu(Run& run);

}  // namespace plinar
