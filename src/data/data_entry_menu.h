// The data-entry menu: x and y values, axis divisions, degree, and the
// listings and data file of the pairs.
#pragma once

#include "run/run.h"

namespace plinar {

// Runs until the choice is exactly 10, which leads back to the main menu.
void DataEntryMenu(Run& run);

void EnterXValues(Run& run);
void EnterYValues(Run& run);
enum class Axis { X, Y };
void EnterAxisDivisions(Run& run, Axis axis);
void EnterDegree(Run& run);

}  // namespace plinar
