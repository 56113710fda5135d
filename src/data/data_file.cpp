#include "data/data_file.h"

namespace plinar {

void SaveData(Run&) {}
void LoadData(Run&) {}

}  // namespace plinar
