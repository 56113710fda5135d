// The browser host stands beside the POSIX host, never on it: this include
// must not build.
#include "platform/tty_display.h"
