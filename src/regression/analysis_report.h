// The analysis report of the regression menu: the coefficients with their
// half-widths, R2, F, t, the significance verdict and the axis scales.
#pragma once

#include "console/console.h"
#include "records/data_set.h"
#include "records/fit_result.h"

namespace plinar {

void AnalysisReport(Console& console, const DataSet& data, const FitResult& fit);

// Whether the fit passes the significance bars of the report: F above 240,
// or above 20 from 2 residual degrees of freedom on.
bool FitIsSignificant(double F, int residual_degrees);

}  // namespace plinar
