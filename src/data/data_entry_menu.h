// The data-entry menu: x and y values, axis divisions, degree, and the
// listings and data file of the pairs.
#pragma once

#include "run/run.h"

namespace plinar {

// Runs until the choice is exactly 10, which leads back to the main menu.
void DataEntryMenu(Run& run);

void EnterXValues(Console& console, DataSet& data);
void EnterYValues(Console& console, DataSet& data);
enum class Axis { X, Y };
void EnterAxisDivisions(Console& console, DataSet& data, Axis axis);
void EnterDegree(Console& console, DataSet& data);

}  // namespace plinar
