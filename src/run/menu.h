// What every numbered menu shares: its layout around the items, the choice
// prompt and the rounding of the choice to an item.
#pragma once
#include <string_view>
#include <vector>

#include "console/console.h"

namespace plinar {

// The menu column: where menu items start; the heading "** OPCIONES **"
// stands 3 further. Single precision, as the transformations menu shifts it
// while it prints its own list.
constexpr float kMenuColumn = 27;

struct MenuHead {
  int column;  // 1 for the credit lines, 27 for a working menu's title
  std::string_view text;
};

// Clears the screen and draws the head rows, the empty rows after them (two
// in most menus), the heading "** OPCIONES **", an empty row, the items at the
// menu column and an empty row; then reads the choice and returns it.
double ShowMenu(Console& console, const std::vector<MenuHead>& head, const std::vector<std::string_view>& items,
                float menu_column, int empty_rows_after_head = 2);

// "                Elija opción : " and one number: the menu choice.
double ReadMenuChoice(Console& console);

// The menu choice rounded to an item 0-255; beyond that range the run ends.
int ChoiceToItem(double choice);

}  // namespace plinar
