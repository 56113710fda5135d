/*
 * Answers --help and --version from fixed texts held in the program. OptionAnswer goes through the
 * arguments in order and hands back a copy of the first matching text; printing it, and ending the
 * run, is left to main.
 */
#include "main/options.h"

#include <string_view>

namespace plinar {
namespace {

// PLINAR_VERSION comes from the project's version in the build.
constexpr std::string_view kVersion =
    "plinar " PLINAR_VERSION "\n"
    "Copyright (c) 2026 The PLINAR developers. MIT licence; NO WARRANTY.\n";

// The adjacent literals join into one string, so each line carries its own newline.
// PLINAR_GRAPH_FILES must match the name GraphFolderFromEnvironment reads.
constexpr std::string_view kHelp =
    "Usage: plinar [--help | --version]\n"
    "\n"
    "Least-squares polynomial regression on an 80 x 25 text screen, menu-driven,\n"
    "with its dialogue in Spanish. With standard output redirected the screen\n"
    "becomes a plain text transcript there; with standard input redirected the\n"
    "keys are read from it.\n"
    "The program takes no other options or arguments and ignores any it is given.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and the licence and exit\n"
    "\n"
    "Environment:\n"
    "  LC_ALL, LC_CTYPE, LANG  the character set of the terminal\n"
    "  TERM                    dumb: the plain transcript on the terminal too\n"
    "  PLINAR_GRAPHICS         how the graph is shown: kitty, sixel, braille, ascii\n"
    "  PLINAR_GRAPH_FILES      a folder where each graph shown is kept as a PNG file\n"
    "  PLINAR_PRINTER          the file or device that stands for the printer\n"
    "\n"
    "The manual: man plinar\n";

}  // namespace

std::optional<std::string> OptionAnswer(std::span<const char* const> arguments) {
  for (const char* argument : arguments) {
    // As a view, == compares the characters; two bare pointers would compare addresses. The match
    // is exact: "--help=x" is passed over.
    const std::string_view option = argument;
    if (option == "--help") return std::string(kHelp);
    if (option == "--version") return std::string(kVersion);
  }
  return std::nullopt;
}

}  // namespace plinar
