// The console sits below the state of a run: this include must not build.
#include "run/run.h"
