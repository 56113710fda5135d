#include "data/data_listing.h"

#include <string_view>

#include "console/line_input.h"
#include "console/output.h"

namespace plinar {
namespace {

// The heads in the first three print zones, then one row a pair: the order
// number in the single-precision text, the values in the double one.
void ListPairs(Channel& channel, const DataSet& data, std::string_view n, std::string_view x, std::string_view y) {
  WriteItem(channel, n, Separator::Zone);
  WriteItem(channel, x, Separator::Zone);
  WriteItem(channel, y, Separator::End);
  const float last = data.N;  // the bound is taken once, as the loop starts
  for (float i = 1; i <= last; i = i + 1) {
    const int slot = static_cast<int>(i);
    WriteItem(channel, Single(i), Separator::Zone);
    WriteItem(channel, Double(data.X[slot]), Separator::Zone);
    WriteItem(channel, Double(data.Y[slot]), Separator::End);
  }
}

}  // namespace

void ViewData(Console& console, const DataSet& data) {
  ClearScreen(console);
  // 80 characters: the row is full, and its line end leaves no empty row.
  WriteItem(console.channel,
            "************************************* DATOS ************************************", Separator::End);
  ListPairs(console.channel, data, "n", "x", "y");
  KeyWait(console);
}

void PrintData(Console& console, const DataSet& data) {
  ListPairs(console.printer, data, "Dato", "X", "Y");
  console.printer_sink.EndListing();
}

}  // namespace plinar
