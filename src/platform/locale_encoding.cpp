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

// A name that carries its codeset ("es_ES.UTF-8"), and the C locale's, say
// all there is to know; only a name without one (a language alone, an alias)
// has the locale looked up, which reads the locale's files.
TextEncoding LocaleEncoding() {
  const std::string_view name = CharacterTypeLocaleName();
  const std::string_view codeset = CodesetOfLocaleName(name);
  if (!codeset.empty() || name.empty() || name == "C" || name == "POSIX") return EncodingOfCodeset(codeset);
  if (std::setlocale(LC_CTYPE, "") == nullptr) return EncodingOfCodeset(codeset);
  const TextEncoding encoding = EncodingOfCodeset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, "C");
  return encoding;
}

}  // namespace plinar
