// The whole run: start-up, the menus, and the end by farewell, fatal error
// report or break.
#pragma once

#include "run/run.h"

namespace plinar {

// Returns when the run has ended.
void RunProgram(Run& run);

}  // namespace plinar
