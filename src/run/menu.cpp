#include "run/menu.h"

#include "runtime/arithmetic.h"
#include "runtime/fatal_error.h"
#include "console/line_input.h"
#include "console/output.h"

namespace plinar {

double ShowMenu(Run& run, const std::vector<MenuHead>& head, const std::vector<std::string_view>& items,
                int empty_rows_after_head) {
  Channel& screen = run.console.channel;
  ClearScreen(run.console);
  for (const MenuHead& row : head) {
    TabTo(screen, row.column);
    WriteItem(screen, row.text, Separator::End);
  }
  for (int k = 0; k < empty_rows_after_head; ++k) WriteItem(screen, "", Separator::End);
  TabTo(screen, RoundToInteger(run.menuColumn + 3.0f, Place::MenuColumn));
  WriteItem(screen, "** OPCIONES **", Separator::End);
  WriteItem(screen, "", Separator::End);
  for (std::string_view item : items) {
    TabTo(screen, RoundToInteger(run.menuColumn, Place::MenuColumn));
    WriteItem(screen, item, Separator::End);
  }
  WriteItem(screen, "", Separator::End);
  return ReadMenuChoice(run);
}

double ReadMenuChoice(Run& run) {
  run.menuChoice = ReadLine(run.console, "                Elija opción : ", false, {ItemKind::Double})[0].number;
  return run.menuChoice;
}

int ChoiceToItem(double choice) {
  const int item = RoundToInteger(choice, Place::ChoiceToItemRound);
  if (item < 0 || item > 255) FatalError(ErrorCode::IllegalFunctionCall, Place::ChoiceToItemRange);
  return item;
}

}  // namespace plinar
