// The regression menu: the graph, the analysis report and the predictions
// on the fitted polynomial.
#pragma once

#include "run/run.h"

namespace plinar {

// Runs until the choice is exactly 5.
void RegressionMenu(Run& run);

}  // namespace plinar
