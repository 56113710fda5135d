/*
 * Shows the regression menu again after each item and hands the choice to the graph, the report or
 * a prediction, all on the same data and fit.
 */
#include "regression/regression_menu.h"

#include "graph/fit_graph.h"
#include "regression/analysis_report.h"
#include "regression/predictions.h"
#include "run/menu.h"

namespace plinar {

void RegressionMenu(Console& console, const DataSet& data, FitResult& fit) {
  static const std::vector<MenuHead> kTitle = {{27, "**** REGRESION ****"}};
  static const std::vector<std::string_view> kItems = {
      "1) Gráfica", "2) Análisis", "3) Obtener x", "4) Obtener y", "5) Menú principal",
  };
  for (;;) {
    const double choice = ShowMenu(console, kTitle, kItems, kMenuColumn);
    // Tested before rounding: 4.8 rounds to 5 but matches no case, so the menu is drawn again.
    if (choice == 5) return;
    switch (ChoiceToItem(choice)) {
      case 1: DrawFitGraph(console, data, fit.C, fit.YMIN, fit.YMAX); break;
      case 2: AnalysisReport(console, data, fit); break;
      case 3: ObtainX(console, data, fit); break;
      case 4: ObtainY(console, data, fit); break;
      default: break;
    }
  }
}

}  // namespace plinar
