// The predictions of the regression menu on the fitted polynomial.
#pragma once

#include "run/run.h"

namespace plinar {

// The x values that give a typed y (degrees 1 and 2).
void ObtainX(Run& run);
// The value of the polynomial at a typed x.
void ObtainY(Run& run);

}  // namespace plinar
