// The transformations menu: every x or every y of the pairs changed in place
// by one elementary operation, the data view, and the way back.
#pragma once

#include "console/console.h"
#include "records/data_set.h"

namespace plinar {

// Runs until the transformation number is 14, which leads back to the main
// menu. Numbers below 0 or above 255 end the run.
void TransformationsMenu(Console& console, DataSet& data);

// Items 1 to 12 on pairs 1..N: odd items change x, even items y. Items 1 to
// 4, 7 and 8 first ask for their constant, even when there are no pairs.
void ApplyTransform(Console& console, DataSet& data, int number);

}  // namespace plinar
