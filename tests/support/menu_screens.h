// The menus' screens as they wait for the choice, row by row from the top;
// the rows below the last one listed are empty. The main menu's screen
// starts below its four credit lines, whose wording is free.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "screen_text.h"

namespace plinar::testing {

inline const std::vector<std::string> kMainMenuScreen = {
    "",
    "",
    At(30, "** OPCIONES **"),
    "",
    At(27, "1) Introducir datos"),
    At(27, "2) Corregir datos"),
    At(27, "3) Transformar datos"),
    At(27, "4) Regresión"),
    At(27, "5) Fin"),
    "",
    ChoicePrompt(),
};

inline const std::vector<std::string> kDataEntryScreen = {
    At(27, "**** ENTRAR DATOS ****"),
    "",
    "",
    At(30, "** OPCIONES **"),
    "",
    At(27, "1) Introducir valores de x"),
    At(27, "2) Introducir valores de y"),
    At(27, "3) Escala x"),
    At(27, "4) Escala y"),
    At(27, "5) Grado del polinomio"),
    At(27, "6) Ver datos"),
    At(27, "7) Grabar datos"),
    At(27, "8) Recuperar datos"),
    At(27, "9) Imprimir datos"),
    At(27, "10)Menú Principal"),
    "",
    ChoicePrompt(),
};

inline const std::vector<std::string> kCorrectionScreen = {
    At(27, "**** CORREGIR DATOS ****"),
    "",
    At(30, "** OPCIONES **"),
    "",
    At(27, "1) Corregir valores de x"),
    At(27, "2) Corregir valores de y"),
    At(27, "3) Ver datos"),
    At(27, "4) Añadir datos"),
    At(27, "5) Menú principal"),
    "",
    ChoicePrompt(),
};

// The transformations menu has a layout and a prompt of its own.
inline const std::vector<std::string> kTransformationsScreen = {
    At(27, "*** TRANSFORMACIONES ***"),
    "",
    "",
    At(24, "** Tranformaciones posibles **"),
    "",
    At(32, "1) x + cte"),
    At(32, "2) y + cte"),
    At(32, "3) x * cte"),
    At(32, "4) y * cte"),
    At(32, "5) 1/x"),
    At(32, "6) 1/y"),
    At(32, "7) x^n"),
    At(32, "8) y^n"),
    At(32, "9) log(x)"),
    At(31, "10) log (y)"),
    At(31, "11) LN (X)"),
    At(31, "12) LN (Y)"),
    At(31, "13) Ver datos"),
    At(31, "14) Menú principal"),
    "",
    "     Deme el número de la transfomación",
};

inline const std::vector<std::string> kRegressionScreen = {
    At(27, "**** REGRESION ****"),
    "",
    "",
    At(30, "** OPCIONES **"),
    "",
    At(27, "1) Gráfica"),
    At(27, "2) Análisis"),
    At(27, "3) Obtener x"),
    At(27, "4) Obtener y"),
    At(27, "5) Menú principal"),
    "",
    ChoicePrompt(),
};

// Rows first..last of a screen whose rows from `first` on are listed, joined
// as ScriptedRun::Rows gives them.
inline std::string ScreenFrom(int first, const std::vector<std::string>& rows, int last = 25) {
  std::string joined;
  for (int r = first; r <= last; ++r) {
    if (r > first) joined += '\n';
    const std::size_t k = static_cast<std::size_t>(r - first);
    if (k < rows.size()) joined += rows[k];
  }
  return joined;
}

}  // namespace plinar::testing
