#!/usr/bin/env bash
# The graph with input and output redirected: the picture is written once as
# braille, one dot a pixel, and decoded back it shows the axes with their
# dotted stretches, the ticks and the marks of the pairs where they belong.
# Then the menu comes back and the report shows the y scale.
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/picture.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-graph.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '%b' "$GRAPH_KEYS"' \r2\r \r5\r5\r' >"$work/keys"
status=0
timeout 30 "$PLINAR" <"$work/keys" >"$work/transcript" || status=$?
[[ $status == 0 ]] || fail "exit status $status"

picture_pixels "$work/transcript" "$work/pixels" || fail "no picture of 50 lines of 320 braille characters"
(($(grep -c $'\xe2\xa0' "$work/transcript") == 50)) || fail "the picture is not written exactly once"
load_pixels "$work/pixels"

# The y axis at x = 20, dotted at y = 182, 184, ..., 190.
for ((y = 0; y < 200; y++)); do
  if ((y >= 182 && y <= 190 && y % 2 == 0)); then
    lit 20 "$y" && fail "(20, $y) should be a dot of the y axis"
  else
    lit 20 "$y" || fail "(20, $y) of the y axis is not lit"
  fi
done
# The x axis at y = 190, dotted at x = 20, 22, ..., 38; the first tick lights (40, 190).
for ((x = 0; x < 640; x++)); do
  if ((x >= 20 && x <= 38 && x % 2 == 0)); then
    lit "$x" 190 && fail "($x, 190) should be a dot of the x axis"
  else
    lit "$x" 190 || fail "($x, 190) of the x axis is not lit"
  fi
done
# Ticks of five divisions.
[[ $(lit_in_box 0 188 639 188) == "40,188 156,188 272,188 388,188 504,188 620,188 " ]] ||
  fail "x ticks on row 188: $(lit_in_box 0 188 639 188)"
[[ $(lit_in_box 18 0 18 199) == "18,5 18,40 18,75 18,110 18,145 18,180 18,190 " ]] ||
  fail "y ticks on column 18: $(lit_in_box 18 0 18 199)"
# The marks of pairs 1 and 2 (pair 2 maps to 233.33..., 92.5: 89.5 and 95.5 round to even).
[[ $(lit_in_box 37 177 43 183) == "$(mark_pixels 37 177)" ]] || fail "mark of pair 1: $(lit_in_box 37 177 43 183)"
[[ $(lit_in_box 229 89 237 97) == "$(mark_pixels 230 90)" ]] || fail "mark of pair 2: $(lit_in_box 229 89 237 97)"

# After the picture: its Clear, the text screen, the regression menu.
grep -q $'\f\f\f                          \*\*\*\* REGRESION \*\*\*\*' "$work/transcript" ||
  fail "the regression menu does not follow the picture"
grep -qx 'Unidades eje y en 1.2 unidades división' "$work/transcript" || fail "the report does not show the y scale 1.2"
echo "PASS: the graph's picture in a transcript"
