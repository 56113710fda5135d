// The correction menu: one x or y value by its order number, the listing,
// and pairs added one at a time.
#pragma once

#include "console/console.h"
#include "records/data_set.h"

namespace plinar {

// Runs until the choice is exactly 5, which leads back to the main menu.
void CorrectionMenu(Console& console, DataSet& data);

// Each reads an order number and a value and stores the value in that slot
// of X (of Y), a slot outside the data too. An order number that does not
// round to a slot 0-200 is refused and changes nothing.
void CorrectX(Console& console, DataSet& data);
void CorrectY(Console& console, DataSet& data);
// Reads a pair and appends it, unless the data set holds 200 pairs already.
void AddPair(Console& console, DataSet& data);

}  // namespace plinar
