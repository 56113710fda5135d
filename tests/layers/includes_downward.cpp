// What a feature may include: its own layer and every layer below it.
#include "console/line_input.h"
#include "records/data_set.h"
#include "regression/least_squares.h"
#include "run/menu.h"
#include "runtime/arithmetic.h"
