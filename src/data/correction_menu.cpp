#include "data/correction_menu.h"

namespace plinar {

void CorrectionMenu(Run&) {}

}  // namespace plinar
