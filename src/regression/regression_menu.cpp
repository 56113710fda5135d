#include "regression/regression_menu.h"

#include "graph/fit_graph.h"
#include "regression/analysis_report.h"
#include "regression/predictions.h"
#include "run/menu.h"

namespace plinar {

void RegressionMenu(Run& run) {
  static const std::vector<MenuHead> kTitle = {{27, "**** REGRESION ****"}};
  static const std::vector<std::string_view> kItems = {
      "1) Gráfica", "2) Análisis", "3) Obtener x", "4) Obtener y", "5) Menú principal",
  };
  for (;;) {
    const double choice = ShowMenu(run.console, kTitle, kItems, kMenuColumn);
    if (choice == 5) return;
    switch (ChoiceToItem(choice)) {
      case 1: DrawFitGraph(run.console, run.data, run.fit.C, run.fit.YMIN, run.fit.YMAX); break;
      case 2: AnalysisReport(run.console, run.data, run.fit); break;
      case 3: ObtainX(run.console, run.data, run.fit); break;
      case 4: ObtainY(run.console, run.data, run.fit); break;
      default: break;
    }
  }
}

}  // namespace plinar
