// The data file's items are read by the data feature above the console: this
// include must not build.
#include "data/file_items.h"
