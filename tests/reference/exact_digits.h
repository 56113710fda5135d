// The 16 digits of a number the first way: from its whole exact decimal
// expansion, printed out in full.
#pragma once

#include "runtime/number_text.h"

namespace plinar::reference {

SixteenDigits ExactRoundedDigits(double magnitude);

}  // namespace plinar::reference
