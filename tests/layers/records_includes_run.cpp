// The records sit below the state of a run that holds them: this include
// must not build.
#include "run/run.h"
