// The code pages sit below the console that writes with them: this include
// must not build.
#include "console/screen.h"
