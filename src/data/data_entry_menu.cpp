#include "data/data_entry_menu.h"

#include "run/menu.h"
#include "runtime/arithmetic.h"
#include "console/line_input.h"
#include "console/output.h"
#include "data/data_file.h"
#include "data/data_listing.h"
#include "data/text_to_number.h"

namespace plinar {
namespace {

// Reads answers into values(1), values(2), ... until "f" or "F"; any other
// answer is a number, 0 when it forms none. A 201st value ends the loop.
void EnterEndMarkedValues(Run& run, std::array<double, DataSet::kCapacity + 1>& values) {
  float k = 0;
  for (;;) {
    const std::string text = ReadLine(run.console, "", true, {ItemKind::Text})[0].text;
    if (text == "f" || text == "F") break;
    if (k == DataSet::kCapacity) {
      Refuse(run.console, "*** Recuerde que el máximo son 200 ***");
      break;
    }
    values[RoundToInteger(k + 1, Place::EnterValuesCount)] = TextToNumber(text);
    k = k + 1;
  }
  run.data.N = RoundToInteger(k, Place::EnterValuesCount);
}

void PrintEntryHeading(Run& run, std::string_view axis) {
  ClearScreen(run.console);
  std::string line = "Deme los valores de ";
  line += axis;
  line += ", 'f' para acabar, máx. 200 valores, mín. 3";
  WriteItem(run.console.channel, line, Separator::End);
}

}  // namespace

void DataEntryMenu(Run& run) {
  static const std::vector<MenuHead> kTitle = {{27, "**** ENTRAR DATOS ****"}};
  static const std::vector<std::string_view> kItems = {
      "1) Introducir valores de x", "2) Introducir valores de y", "3) Escala x", "4) Escala y",
      "5) Grado del polinomio",     "6) Ver datos",               "7) Grabar datos",
      "8) Recuperar datos",         "9) Imprimir datos",          "10)Menú Principal",
  };
  for (;;) {
    const double choice = ShowMenu(run.console, kTitle, kItems, kMenuColumn);
    if (choice == 10) return;
    switch (ChoiceToItem(choice)) {
      case 1: EnterXValues(run); break;
      case 2: EnterYValues(run); break;
      case 3: EnterAxisDivisions(run, Axis::X); break;
      case 4: EnterAxisDivisions(run, Axis::Y); break;
      case 5: EnterDegree(run); break;
      case 6: ViewData(run); break;
      case 7: SaveData(run); break;
      case 8: LoadData(run); break;
      case 9: PrintData(run); break;
      default: break;
    }
  }
}

void EnterXValues(Run& run) {
  PrintEntryHeading(run, "x");
  EnterEndMarkedValues(run, run.data.X);
}

void EnterYValues(Run& run) {
  PrintEntryHeading(run, "y");
  if (run.data.N <= 0) {
    EnterEndMarkedValues(run, run.data.Y);
    return;
  }
  for (int i = 1; i <= run.data.N; ++i)
    run.data.Y[i] = ReadLine(run.console, "", true, {ItemKind::Double})[0].number;
}

void EnterAxisDivisions(Run& run, Axis axis) {
  std::int16_t& divisions = axis == Axis::X ? run.data.NX : run.data.NY;
  do {
    ClearScreen(run.console);
    const double value = ReadLine(run.console, axis == Axis::X ? "Nº de divisiones del eje x " : "Nº de divisiones del eje y ",
                                  false, {ItemKind::Integer})[0].number;
    divisions = static_cast<std::int16_t>(value);
  } while (divisions <= 0);
}

void EnterDegree(Run& run) {
  ClearScreen(run.console);
  DataSet& data = run.data;
  data.M = static_cast<std::int16_t>(
      ReadLine(run.console, "¿Grado del polinomio? ", false, {ItemKind::Integer})[0].number);
  // Degrees below 1 cannot give a complete fit, so they are refused with the rest.
  if (data.M > data.N - 2 || data.M > DataSet::kHighestDegree || data.M < 1) {
    Refuse(run.console, "***** NO ME ES POSIBLE *****");
    data.M = 1;
  }
}

}  // namespace plinar
