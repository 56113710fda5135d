/*
 * Cuts the codeset out of a locale name, and matches a codeset name to a TextEncoding by its
 * letters and digits alone.
 */
#include "terminal/codeset.h"

#include <cctype>
#include <string>

namespace plinar {

TextEncoding EncodingOfCodeset(std::string_view codeset) {
  std::string name;
  for (const char c : codeset) {
    // std::isalnum and std::toupper are undefined for a negative char.
    const auto letter = static_cast<unsigned char>(c);
    if (std::isalnum(letter)) name += static_cast<char>(std::toupper(letter));
  }
  if (name == "UTF8") return TextEncoding::Utf8;
  if (name == "ISO88591") return TextEncoding::Latin1;
  if (name == "ISO885915") return TextEncoding::Latin9;
  return TextEncoding::Ascii;
}

std::string_view CodesetOfLocaleName(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = name.substr(dot + 1);
  // Without an "@", find gives npos and substr keeps everything.
  return rest.substr(0, rest.find('@'));
}

}  // namespace plinar
