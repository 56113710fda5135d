#pragma once

#include "run/run.h"

namespace plinar {

// Fits the polynomial of degree M to the current pairs and shows the
// regression menu; returns to the main menu after a refusal or the menu.
void RunRegression(Run& run);

}  // namespace plinar
