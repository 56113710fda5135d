#!/usr/bin/env bash
# The manual page: groff reads it without a single warning, and man shows
# it with every section a user looks for.
#
#   manual_page.sh PAGE
set -euo pipefail
page=${1:?usage: manual_page.sh PAGE}
fail() { echo "manual_page.sh: $*" >&2; exit 1; }

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns:"$'\n'"$warnings"

text=$(MANWIDTH=80 man -l "$page" 2>&1) || fail "man -l fails: $text"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "A SESSION" "LINE EDITOR" "DATA FILES" PRINTER GRAPH \
  "INPUT AND OUTPUT" ENVIRONMENT FILES "EXIT STATUS" COPYRIGHT; do
  grep -q "^$heading\$" <<<"$text" || fail "no section $heading"
done
# What the page must tell, as a user searches for it: the text with its
# line breaks and the blanks of justified lines taken out.
flat=$(tr -s ' \n' '  ' <<<"$text")
for phrase in "Elija opción :" "Ctrl+End" "Insert" ".DAT" "CR LF" "PLINAR_PRINTER" "/dev/lp0" "lp(1)" \
  "kitty" "Sixel" "braille" "PLINAR_GRAPHICS" "PLINAR_GRAPH_FILES" "GRAFICA1.PNG" "Redo from start" "Hit any key to return to system" \
  "plinar --help" "plinar --version" "MIT licence"; do
  grep -qF -- "$phrase" <<<"$flat" || fail "the page does not mention \"$phrase\""
done
echo "manual_page.sh: $page renders without warnings"
