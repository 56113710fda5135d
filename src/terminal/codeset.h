// The character set that a codeset name, or the codeset in a locale's name,
// stands for.
#pragma once
#include <string_view>

#include "terminal/text_encoding.h"

namespace plinar {

// "UTF-8", "utf8", "ISO-8859-1", "iso88591", "ISO-8859-15" and the like
// (case, dashes and the like aside); ASCII for any other name.
TextEncoding EncodingOfCodeset(std::string_view codeset);

// The codeset of a locale name: what follows its first "." up to an "@"
// ("es_ES.UTF-8@euro" gives "UTF-8"); empty when the name gives none.
std::string_view CodesetOfLocaleName(std::string_view name);

}  // namespace plinar
