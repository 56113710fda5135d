// The regression menu: the graph, the analysis report and the predictions
// on the fitted polynomial.
#pragma once

#include "console/console.h"
#include "records/data_set.h"
#include "records/fit_result.h"

namespace plinar {

// Runs until the choice is exactly 5. The items only read the data and the
// fit, except the graph, which stores the data's y range in the fit.
void RegressionMenu(Console& console, const DataSet& data, FitResult& fit);

}  // namespace plinar
