/*
 * Draws a numbered menu from top to bottom and reads one number below it. The choice is returned
 * unrounded, so a caller can compare it exactly before turning it into an item.
 */
#include "run/menu.h"

#include "runtime/arithmetic.h"
#include "runtime/fatal_error.h"
#include "console/line_input.h"
#include "console/output.h"

namespace plinar {

double ShowMenu(Console& console, const std::vector<MenuHead>& head, const std::vector<std::string_view>& items,
                float menu_column, int empty_rows_after_head) {
  Channel& screen = console.channel;
  ClearScreen(console);
  for (const MenuHead& row : head) {
    TabTo(screen, row.column);
    WriteItem(screen, row.text, Separator::End);
  }
  for (int k = 0; k < empty_rows_after_head; ++k) WriteItem(screen, "", Separator::End);
  // Column 27 puts the heading at 30; a fractional column is rounded, a half to the even one.
  TabTo(screen, RoundToInteger(menu_column + 3.0f, Place::MenuColumn));
  WriteItem(screen, "** OPCIONES **", Separator::End);
  WriteItem(screen, "", Separator::End);
  for (std::string_view item : items) {
    TabTo(screen, RoundToInteger(menu_column, Place::MenuColumn));
    WriteItem(screen, item, Separator::End);
  }
  WriteItem(screen, "", Separator::End);
  return ReadMenuChoice(console);
}

double ReadMenuChoice(Console& console) {
  return ReadLine(console, "                Elija opción : ", false, {ItemKind::Double})[0].number;
}

int ChoiceToItem(double choice) {
  // 40000 already overflows in the rounding, while 300 passes it and fails the range test. -0.5
  // rounds to 0 and is accepted, 255.5 to 256 and is not.
  const int item = RoundToInteger(choice, Place::ChoiceToItemRound);
  if (item < 0 || item > 255) FatalError(ErrorCode::IllegalFunctionCall, Place::ChoiceToItemRange);
  return item;
}

}  // namespace plinar
