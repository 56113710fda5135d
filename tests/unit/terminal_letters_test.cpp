// The program's letters as each kind of terminal receives them.
#include <gtest/gtest.h>

#include <string>

#include "codepage/cp437.h"
#include "terminal/terminal_letters.h"

namespace plinar {
namespace {

std::string Shown(const std::string& utf8, TextEncoding encoding) {
  std::string out;
  for (char byte : ToCodePage437(utf8)) AppendTerminalLetter(out, static_cast<unsigned char>(byte), encoding);
  return out;
}

TEST(TerminalLetters, UnicodeTerminalsGetTheLettersThemselves) {
  EXPECT_EQ(Shown("¿Grado? Nº opción ± día ñ é ú á", TextEncoding::Utf8), "¿Grado? Nº opción ± día ñ é ú á");
  EXPECT_EQ(Shown("½ ░ ╔", TextEncoding::Utf8), "½ ░ ╔");
}

TEST(TerminalLetters, LatinTerminalsGetTheirOwnBytes) {
  EXPECT_EQ(Shown("¿Nº ±ñó", TextEncoding::Latin1), "\xbfN\xba \xb1\xf1\xf3");
  EXPECT_EQ(Shown("¿Nº ±ñó", TextEncoding::Latin9), "\xbfN\xba \xb1\xf1\xf3");
  // The one-half sign is Latin-1's but has no place in Latin-9.
  EXPECT_EQ(Shown("½", TextEncoding::Latin1), "\xbd");
  EXPECT_EQ(Shown("½", TextEncoding::Latin9), "?");
}

TEST(TerminalLetters, PlainTerminalsGetLookAlikes) {
  EXPECT_EQ(Shown("¿Grado del polinomio? Nº opción ± día ñ Menú gráfica", TextEncoding::Ascii),
            "?Grado del polinomio? No opcion + dia n Menu grafica");
  EXPECT_EQ(Shown("░", TextEncoding::Ascii), "?");
}

}  // namespace
}  // namespace plinar
