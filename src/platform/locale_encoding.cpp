#include "platform/locale_encoding.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "terminal/codeset.h"

namespace plinar {
namespace {

// The name that sets LC_CTYPE: the first of these that is set and not empty.
std::string_view CharacterTypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

TextEncoding LocaleEncoding() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return EncodingOfCodeset(CodesetOfLocaleName(CharacterTypeLocaleName()));
  const TextEncoding encoding = EncodingOfCodeset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, "C");
  return encoding;
}

}  // namespace plinar
