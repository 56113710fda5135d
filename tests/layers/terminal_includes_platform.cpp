// The pure terminal code sits below the platform: this include must not build.
#include "platform/tty_display.h"
