// The predictions of the regression menu on the fitted polynomial.
#pragma once

#include "console/console.h"
#include "records/data_set.h"
#include "records/fit_result.h"

namespace plinar {

// The x values that give a typed y (degrees 1 and 2).
void ObtainX(Console& console, const DataSet& data, const FitResult& fit);
// The value of the polynomial at a typed x.
void ObtainY(Console& console, const DataSet& data, const FitResult& fit);

}  // namespace plinar
