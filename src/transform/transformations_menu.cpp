#include "transform/transformations_menu.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "console/line_input.h"
#include "console/output.h"
#include "data/data_listing.h"
#include "run/menu.h"
#include "runtime/arithmetic.h"
#include "transform/transforms.h"

namespace plinar {
namespace {

void WriteAtMenuColumn(Channel& screen, float menu_column, std::string_view text) {
  TabTo(screen, RoundToInteger(menu_column, Place::MenuColumn));
  WriteItem(screen, text, Separator::End);
}

// Draws the list below the title, then reads the transformation number.
int ReadTransformationNumber(Console& console) {
  // Items 1 to 9 stand one column further right than 10 to 14, so that every
  // closing parenthesis is in the same column.
  static constexpr std::array<std::string_view, 9> kOneDigit = {
      "1) x + cte", "2) y + cte", "3) x * cte", "4) y * cte", "5) 1/x",
      "6) 1/y",     "7) x^n",     "8) y^n",     "9) log(x)",
  };
  static constexpr std::array<std::string_view, 5> kTwoDigits = {
      "10) log (y)", "11) LN (X)", "12) LN (Y)", "13) Ver datos", "14) Menú principal",
  };
  Channel& screen = console.channel;
  WriteItem(screen, "", Separator::End);
  WriteItem(screen, "", Separator::End);
  // The menu column moves only while this list is printed; every other menu
  // prints at the menu column itself.
  float column = kMenuColumn;
  WriteAtMenuColumn(screen, column - 3.0f, "** Tranformaciones posibles **");
  WriteItem(screen, "", Separator::End);
  column = column + 5.0f;
  for (std::string_view item : kOneDigit) WriteAtMenuColumn(screen, column, item);
  column = column - 1.0f;
  for (std::string_view item : kTwoDigits) WriteAtMenuColumn(screen, column, item);
  WriteItem(screen, "", Separator::End);
  return static_cast<int>(
      ReadLine(console, "     Deme el número de la transfomación ", false, {ItemKind::Integer})[0].number);
}

float ReadConstant(Console& console, std::string_view prompt) {
  return static_cast<float>(ReadLine(console, prompt, false, {ItemKind::Single})[0].number);
}

// Pairs 1..N of one column. A count below 1 gives no pairs.
std::span<double> Pairs(std::array<double, DataSet::kCapacity + 1>& column, int n) {
  return std::span<double>(column).subspan(1, static_cast<std::size_t>(std::clamp(n, 0, DataSet::kCapacity)));
}

}  // namespace

void TransformationsMenu(Console& console, DataSet& data) {
  for (;;) {
    ClearScreen(console);
    TabTo(console.channel, 27);
    WriteItem(console.channel, "*** TRANSFORMACIONES ***", Separator::End);
    const int number = ReadTransformationNumber(console);
    if (number < 0 || number > 255) FatalError(ErrorCode::IllegalFunctionCall, Place::TransformNumber);
    if (number == 14) return;
    if (number == 13) {
      ViewData(console, data);
    } else if (number >= 1 && number <= 12) {
      ApplyTransform(console, data, number);
    }
    // Any other number selects nothing: the screen is drawn again.
  }
}

void ApplyTransform(Console& console, DataSet& data, int number) {
  static constexpr std::string_view kConstant = "Deme el valor de la cte =";
  static constexpr std::string_view kExponent = "Deme el valor del exponente =";
  const std::span<double> column = Pairs(number % 2 == 1 ? data.X : data.Y, data.N);
  // Each two neighbouring items are one operation, the first on x, the second on y.
  switch ((number + 1) / 2) {
    case 1: AddConstant(column, ReadConstant(console, kConstant)); break;
    case 2: MultiplyByConstant(column, ReadConstant(console, kConstant)); break;
    case 3: TakeReciprocals(column); break;
    case 4: RaiseToPower(column, ReadConstant(console, kExponent)); break;
    case 5: TakeDecimalLogs(column); break;
    case 6: TakeNaturalLogs(column); break;
    default: break;
  }
}

}  // namespace plinar
