#include "platform/locale_encoding.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <iterator>
#include <string_view>

#include "terminal/codeset.h"

namespace plinar {
namespace {

bool StartsWith(const char* text, std::string_view prefix) {
  for (const char c : prefix) {
    if (*text++ != c) return false;  // a shorter text ends in a mismatch at its 0
  }
  return true;
}

// The name that sets LC_CTYPE: the first of these that is set and not empty,
// each as getenv finds it (its first entry). The environment is read once
// for the three.
std::string_view CharacterTypeLocaleName() {
  static constexpr std::string_view kVariables[] = {"LC_ALL=", "LC_CTYPE=", "LANG="};
  constexpr int kCount = static_cast<int>(std::size(kVariables));
  const char* values[kCount] = {};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if ((*entry)[0] != 'L') continue;
    for (int k = 0; k < kCount; ++k) {
      if (values[k] == nullptr && StartsWith(*entry, kVariables[k])) values[k] = *entry + kVariables[k].size();
    }
  }
  for (const char* value : values) {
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
