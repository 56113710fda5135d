// The character set the user's terminal works in, as the locale names it.
#pragma once

#include "terminal/text_encoding.h"

namespace plinar {

// UTF-8, ISO-8859-1 or ISO-8859-15 by the LC_CTYPE of the environment;
// anything else is taken as plain ASCII. A locale that is not installed still
// names its codeset (LANG=es_ES.UTF-8 on a system without it is UTF-8). Only
// reads the locale: the run keeps the C locale in every category.
TextEncoding LocaleEncoding();

}  // namespace plinar
