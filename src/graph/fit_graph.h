// The fit graph: the pairs and the fitted polynomial on the graphics screen,
// shown until a key is pressed.
#pragma once
#include <functional>
#include <span>

#include "console/console.h"
#include "records/data_set.h"

namespace plinar {

// Draws the axes, the curve of the coefficients C (C(j) multiplies x^(j-1),
// up to the degree M of the data), the marks of the pairs and the ticks,
// stores the data's y range in YMIN and YMAX (the fit's, which the analysis
// report reads), waits for any key with the picture shown, and returns to a
// blank text screen. A failure ends the run with the picture still shown.
void DrawFitGraph(Console& console, const DataSet& data, std::span<const double> C, double& YMIN, double& YMAX);

// The sample x of the curve in order: from first to last in steps of
// (last - first) / 150, the step, the end and the sum kept in single
// precision. Should a step leave x unchanged, sample k is first + k * step in
// double precision instead, up to sample 150, so the walk always ends.
void ForEachCurveSample(double first, double last, const std::function<void(double x)>& visit);

}  // namespace plinar
