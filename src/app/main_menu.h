#pragma once

#include "run/run.h"

namespace plinar {

// Start-up: the text screen, the starting values, the Student t table, then
// the main menu until the run ends.
void StartUp(Run& run);

// The hub every working menu leads back to. Returns when the run ends.
void MainMenu(Run& run);

// The farewell below the last main menu.
void EndRun(Run& run);

}  // namespace plinar
