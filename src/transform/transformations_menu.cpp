#include "transform/transformations_menu.h"

namespace plinar {

void TransformationsMenu(Run&) {}

}  // namespace plinar
