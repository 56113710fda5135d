// The regression menu and what it offers on the fitted polynomial.
#pragma once

#include "run/run.h"

namespace plinar {

// Runs until the choice is exactly 5.
void RegressionMenu(Run& run);

// Coefficients with half-widths, R2, F, t, the verdict and the axis scales.
void AnalysisReport(Run& run);
// The x values that give a typed y (degrees 1 and 2).
void ObtainX(Run& run);
// The value of the polynomial at a typed x.
void ObtainY(Run& run);

// Whether the fit passes the significance bars of the report.
bool FitIsSignificant(double F, int residual_degrees);

}  // namespace plinar
