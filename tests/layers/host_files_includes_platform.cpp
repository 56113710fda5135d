// What both hosts share of the files stands below the POSIX host: this
// include must not build.
#include "platform/posix_devices.h"
