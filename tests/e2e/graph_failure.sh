#!/usr/bin/env bash
# A failure while the graph is drawn, on the terminal: the first and the last
# pair share their x, so the first sample of the curve divides 0 by 0. The
# report is written over the braille picture, which stays until the key, also
# through resizes of the window (the picture is drawn again, and the report
# over it); the key ends the run with status 0 and the terminal as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS

# Row r shows the text, then the picture to the end of the row (80 columns,
# or those given).
text_over_picture() {
  local text=$(row "$1") columns=${3:-80} c
  [[ ${text:0:${#2}} == "$2" && ${#text} == "$columns" ]] || return 1
  for ((c = ${#2} + 1; c <= columns; c++)); do (($(code_at "$text" "$c") >= 0x2800)) || return 1; done
}
report_over_picture() {
  text_over_picture 2 "Overflow in module PLINAR   at address 000F:0004" "$@" &&
    text_over_picture 4 "Hit any key to return to system" "$@" && text_over_picture 1 "" "$@" &&
    text_over_picture 3 "" "$@"
}

start_program
type_pairs "1 2 1" "1 2 3"
type_line 10
wait_for "5) Fin"
type_line 4
wait_for "5) Menú principal"
type_line 1

# Resized the moment the report is up (while the keys typed ahead are
# thrown away), then back: on 60 x 20 the picture is drawn again, cut to the
# window, with the report over it.
wait_for "Hit any key to return to system"
for size in "60 20" "80 25"; do
  read -r columns rows <<<"$size"
  t resize-window -t "$E2E_SESSION" -x "$columns" -y "$rows"
  wait_until "the window to be $columns x $rows" pane_size_is "$columns" "$rows"
  wait_until "the report over the braille picture on $columns x $rows" report_over_picture "$columns"
done
for r in 5 24 25; do braille_row "$(row "$r")" || fail "row $r is not the picture"; done

wait_for_key_to_end
check_clean_end
pass "a failure reported over the picture"
