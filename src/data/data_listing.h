// The listings of the pairs: on the screen, with a key wait, and on the
// printer.
#pragma once

#include "console/console.h"
#include "records/data_set.h"

namespace plinar {

// The banner, the heads "n", "x", "y", one row a pair and the key wait.
void ViewData(Console& console, const DataSet& data);
// The heads "Dato", "X", "Y" and one line a pair on the printer; nothing on
// the screen.
void PrintData(Console& console, const DataSet& data);

}  // namespace plinar
