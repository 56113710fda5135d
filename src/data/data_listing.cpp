#include "data/data_listing.h"

namespace plinar {

void ViewData(Run&) {}
void PrintData(Run&) {}

}  // namespace plinar
