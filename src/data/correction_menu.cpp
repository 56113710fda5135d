/*
 * Runs the menu for correcting, viewing and adding data pairs. CorrectionMenu loops until 5 is
 * chosen, and each action works directly on the caller's DataSet before the menu is shown again.
 * CorrectX and CorrectY share CorrectValue, which differs only in the column it changes and the
 * letter in its prompt.
 */
#include "data/correction_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "data/data_entry_menu.h"
#include "data/data_listing.h"
#include "run/menu.h"
#include "runtime/arithmetic.h"

namespace plinar {
namespace {

void CorrectValue(Console& console, DataSet& data, Axis axis) {
  ClearScreen(console);
  const std::string letter = axis == Axis::X ? "x" : "y";
  // 85 characters: the sentence and its blanks fill the first row, so the
  // answer is typed after "n,x= " at the start of the second.
  const std::string prompt = "Deme el no. de orden, y el valor de " + letter +
                             " corregido (separados por una coma)        n," + letter + "= ";
  const auto answer = ReadLine(console, prompt, false, {ItemKind::Single, ItemKind::Double});
  // The order number is read as a Single, so it has to be turned into an integer before it can
  // serve as an index.
  const auto slot = RoundedToInteger(answer[0].number);
  // The empty result is tested first because the other tests read *slot. Both 0 and kCapacity
  // pass, and a refusal leaves the data as it was.
  if (!slot || *slot < 0 || *slot > DataSet::kCapacity) return Refuse(console, "***** NO ME ES POSIBLE *****");
  auto& column = axis == Axis::X ? data.X : data.Y;
  column[*slot] = answer[1].number;
}

}  // namespace

void CorrectionMenu(Console& console, DataSet& data) {
  static const std::vector<MenuHead> kTitle = {{27, "**** CORREGIR DATOS ****"}};
  static const std::vector<std::string_view> kItems = {
      "1) Corregir valores de x", "2) Corregir valores de y", "3) Ver datos", "4) Añadir datos", "5) Menú principal",
  };
  for (;;) {
    const double choice = ShowMenu(console, kTitle, kItems, kMenuColumn, 1);
    // Leaving is decided on the number as typed, before ChoiceToItem converts it; an item outside
    // 1 to 4 just shows the menu again.
    if (choice == 5) return;
    switch (ChoiceToItem(choice)) {
      case 1: CorrectX(console, data); break;
      case 2: CorrectY(console, data); break;
      case 3: ViewData(console, data); break;
      case 4: AddPair(console, data); break;
      default: break;
    }
  }
}

void CorrectX(Console& console, DataSet& data) { CorrectValue(console, data, Axis::X); }

void CorrectY(Console& console, DataSet& data) { CorrectValue(console, data, Axis::Y); }

void AddPair(Console& console, DataSet& data) {
  ClearScreen(console);
  const auto pair = ReadLine(console, "Deme la pareja x,y ", false, {ItemKind::Double, ItemKind::Double});
  // Tested before N is raised, so a full set refuses the typed pair and stays unchanged.
  if (data.N >= DataSet::kCapacity) return Refuse(console, "*** Recuerde que el máximo son 200 ***");
  // A negative count, which only a data file brings, lists no pairs: the new
  // pair becomes pair 1.
  data.N = static_cast<std::int16_t>(std::max<int>(data.N, 0) + 1);
  // N has already been raised and is now the new pair's index, so pairs count from 1: with 3
  // pairs, the next goes to index 4.
  data.X[data.N] = pair[0].number;
  data.Y[data.N] = pair[1].number;
}

}  // namespace plinar
