// Two error places at one address: with the table beside this file, which
// repeats an address, the place table of the runtime must not build.
#include "runtime/fatal_error.h"
