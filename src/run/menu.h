// What every numbered menu shares: its layout around the items, the choice
// prompt and the rounding of the choice to an item.
#pragma once
#include <string_view>
#include <vector>

#include "run/run.h"

namespace plinar {

struct MenuHead {
  int column;  // 1 for the credit lines, 27 for a working menu's title
  std::string_view text;
};

// Clears the screen and draws the head rows, the empty rows after them (two
// in most menus), the heading "** OPCIONES **", an empty row, the items and
// an empty row; then reads the choice into the menu choice and returns it.
double ShowMenu(Run& run, const std::vector<MenuHead>& head, const std::vector<std::string_view>& items,
                int empty_rows_after_head = 2);

// "                Elija opción : " and one number.
double ReadMenuChoice(Run& run);

// The menu choice rounded to an item 0-255; beyond that range the run ends.
int ChoiceToItem(double choice);

}  // namespace plinar
