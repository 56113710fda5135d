// The regression and the data features stand side by side; only the data
// set's header is shared through the records: this include must not build.
#include "data/data_entry_menu.h"
