/*
 * Fills the run's data set in place from typed answers, one menu choice at a time. Entering x sets
 * the count N; entering y follows a positive N and otherwise sets it the same way. The degree is
 * checked against N as it then stands, so the pairs come before the degree. Listings and the data
 * file work on the same data set.
 */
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
void EnterEndMarkedValues(Console& console, DataSet& data, std::array<double, DataSet::kCapacity + 1>& values) {
  float k = 0;
  for (;;) {
    const auto answer = ReadLine(console, "", true, {ItemKind::Text});
    const std::string& text = answer[0].text;
    if (text == "f" || text == "F") break;
    // Tested after the end mark, so "f" following the 200th value ends quietly, while any other
    // answer there is refused and N becomes 200.
    if (k == DataSet::kCapacity) {
      Refuse(console, "*** Recuerde que el máximo son 200 ***");
      break;
    }
    // Slot 0 stays unused: the first answer, with k = 0, goes to slot 1.
    values[RoundToInteger(k + 1, Place::EnterValuesCount)] = TextToNumber(text);
    k = k + 1;
  }
  // N changes only here, once the loop is over; "f" as the first answer makes it 0.
  data.N = RoundToInteger(k, Place::EnterValuesCount);
}

void PrintEntryHeading(Console& console, std::string_view axis) {
  ClearScreen(console);
  std::string line = "Deme los valores de ";
  line += axis;
  line += ", 'f' para acabar, máx. 200 valores, mín. 3";
  WriteItem(console.channel, line, Separator::End);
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
      case 1: EnterXValues(run.console, run.data); break;
      case 2: EnterYValues(run.console, run.data); break;
      case 3: EnterAxisDivisions(run.console, run.data, Axis::X); break;
      case 4: EnterAxisDivisions(run.console, run.data, Axis::Y); break;
      case 5: EnterDegree(run.console, run.data); break;
      case 6: ViewData(run.console, run.data); break;
      case 7: SaveData(run); break;
      case 8: LoadData(run); break;
      case 9: PrintData(run.console, run.data); break;
      default: break;
    }
  }
}

void EnterXValues(Console& console, DataSet& data) {
  PrintEntryHeading(console, "x");
  EnterEndMarkedValues(console, data, data.X);
}

// With N = 4 from the x entry, exactly four y values are read and N stays 4, so each x keeps its
// partner.
void EnterYValues(Console& console, DataSet& data) {
  PrintEntryHeading(console, "y");
  if (data.N <= 0) {
    EnterEndMarkedValues(console, data, data.Y);
    return;
  }
  for (int i = 1; i <= data.N; ++i)
    data.Y[i] = ReadLine(console, "", true, {ItemKind::Double})[0].number;
}

void EnterAxisDivisions(Console& console, DataSet& data, Axis axis) {
  // A reference, so each answer lands in the data set at once, and the loop repeats until it is
  // positive; DrawTicks divides by this count.
  std::int16_t& divisions = axis == Axis::X ? data.NX : data.NY;
  do {
    ClearScreen(console);
    const double value = ReadLine(console, axis == Axis::X ? "Nº de divisiones del eje x " : "Nº de divisiones del eje y ",
                                  false, {ItemKind::Integer})[0].number;
    divisions = static_cast<std::int16_t>(value);
  } while (divisions <= 0);
}

void EnterDegree(Console& console, DataSet& data) {
  ClearScreen(console);
  // Stored before it is checked, so a refusal must overwrite it with 1. The limit is the smaller
  // of N - 2 and kHighestDegree: 5 pairs allow degrees 1 to 3, and fewer than 3 pairs allow none.
  data.M = static_cast<std::int16_t>(
      ReadLine(console, "¿Grado del polinomio? ", false, {ItemKind::Integer})[0].number);
  // Degrees below 1 cannot give a complete fit, so they are refused with the rest.
  if (data.M > data.N - 2 || data.M > DataSet::kHighestDegree || data.M < 1) {
    Refuse(console, "***** NO ME ES POSIBLE *****");
    data.M = 1;
  }
}

}  // namespace plinar
