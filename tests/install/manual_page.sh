#!/usr/bin/env bash
# A manual page: groff reads it without a single warning, and man shows it
# with every section a user looks for, in its language (en or es).
#
#   manual_page.sh PAGE [LANGUAGE]
set -euo pipefail
page=${1:?usage: manual_page.sh PAGE [LANGUAGE]}
language=${2:-en}
fail() { echo "manual_page.sh: $*" >&2; exit 1; }
case $language in
  en)
    headings=(NAME SYNOPSIS DESCRIPTION OPTIONS "A SESSION" "LINE EDITOR" "DATA FILES" PRINTER GRAPH
      "INPUT AND OUTPUT" ENVIRONMENT FILES "EXIT STATUS" COPYRIGHT)
    phrases=("Ctrl+End" "Insert" "MIT licence") ;;
  es)
    headings=(NOMBRE SINOPSIS DESCRIPCIÓN OPCIONES "UNA SESIÓN" "EDITOR DE LÍNEA" "FICHEROS DE DATOS" IMPRESORA
      GRÁFICA "ENTRADA Y SALIDA" ENTORNO FICHEROS "ESTADO DE SALIDA" "DERECHOS DE AUTOR")
    phrases=("Ctrl+Fin" "Insert" "licencia MIT") ;;
  *) fail "no such language: $language (en, es)" ;;
esac
# The program's own texts and names, which no translation changes.
phrases+=("Elija opción :" ".DAT" "CR LF" "PLINAR_PRINTER" "/dev/lp0" "lp(1)" "kitty" "Sixel" "braille"
  "PLINAR_GRAPHICS" "PLINAR_GRAPH_FILES" "GRAFICA1.PNG" "Redo from start" "Hit any key to return to system" "plinar --help" "plinar --version")

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns:"$'\n'"$warnings"

text=$(MANWIDTH=80 LANG=C.UTF-8 LC_ALL=C.UTF-8 man -l "$page" 2>&1) || fail "man -l fails: $text"
for heading in "${headings[@]}"; do
  grep -q "^$heading\$" <<<"$text" || fail "no section $heading"
done
# What the page must tell, as a user searches for it: the text with its
# line breaks and the blanks of justified lines taken out.
flat=$(tr -s ' \n' '  ' <<<"$text")
for phrase in "${phrases[@]}"; do
  grep -qF -- "$phrase" <<<"$flat" || fail "the page does not mention \"$phrase\""
done
echo "manual_page.sh: $page renders without warnings"
