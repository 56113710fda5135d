/*
 * Prepares a run and drives its top-level menu. The start clears the screen, empties the data set
 * and loads the Student table before entering the menu loop. The loop passes the same run state to
 * each dialogue, so data entered in one are there for the next, and shows the menu again when a
 * dialogue returns.
 */
#include "app/main_menu.h"

#include "run/menu.h"
#include "console/output.h"
#include "regression/student_t.h"
#include "data/correction_menu.h"
#include "data/data_entry_menu.h"
#include "regression/run_regression.h"
#include "transform/transformations_menu.h"

namespace plinar {

void StartUp(Run& run) {
  // Row 25, where the PC showed the function-key labels, is never written.
  EnterTextMode(run.console);
  ClearScreen(run.console);
  run.data = DataSet{};
  LoadStudentTable(run.student);
  MainMenu(run);
}

void MainMenu(Run& run) {
  static const std::vector<MenuHead> kCredits = {
      {1, "PLINAR - Regresión polinómica por mínimos cuadrados"},
      {1, "Versión 1.0"},
      {1, "Hasta 200 parejas de datos (x, y), polinomios de grado 1 a 10"},
      {1, "Programa de libre uso y distribución, sin garantía de ninguna clase"},
  };
  static const std::vector<std::string_view> kItems = {
      "1) Introducir datos", "2) Corregir datos", "3) Transformar datos", "4) Regresión", "5) Fin",
  };
  for (;;) {
    switch (ChoiceToItem(ShowMenu(run.console, kCredits, kItems, kMenuColumn))) {
      case 2:
        CorrectionMenu(run.console, run.data);
        break;
      case 3:
        TransformationsMenu(run.console, run.data);
        break;
      case 4:
        RunRegression(run);
        break;
      case 5:
        EndRun(run);
        // Leaves the loop as well as the switch; a break here would show the menu again after the
        // farewell.
        return;
      // Item 1 has no case of its own: it lands here, as would any result other than 2 to 5.
      default:
        DataEntryMenu(run);
        break;
    }
  }
}

void EndRun(Run& run) {
  WriteItem(run.console.channel, "", Separator::End);
  WriteItem(run.console.channel, "Fin del programa, que tenga un buen día.", Separator::End);
}

}  // namespace plinar
