// The regression and the data features stand side by side; they share only
// the records below them: this include must not build.
#include "data/data_entry_menu.h"
