#include "graph/fit_graph.h"

namespace plinar {

void DrawFitGraph(Run&) {}

}  // namespace plinar
