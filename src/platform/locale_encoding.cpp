#include "platform/locale_encoding.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <string>

namespace plinar {

TextEncoding LocaleEncoding() {
  std::string name;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    // "UTF-8", "utf8", "ISO-8859-15", "iso885915" all name the same sets.
    for (const char* c = nl_langinfo(CODESET); *c != '\0'; ++c) {
      const auto letter = static_cast<unsigned char>(*c);
      if (std::isalnum(letter)) name += static_cast<char>(std::toupper(letter));
    }
    std::setlocale(LC_CTYPE, "C");
  }
  if (name == "UTF8") return TextEncoding::Utf8;
  if (name == "ISO88591") return TextEncoding::Latin1;
  if (name == "ISO885915") return TextEncoding::Latin9;
  return TextEncoding::Ascii;
}

}  // namespace plinar
