#!/usr/bin/env bash
# The braille picture on a window of the size the second argument names
# (80x25, 70x20, 120x40, 40x12), or on a TERM=dumb terminal of 80 columns
# (dumb80): the whole picture within the window's rows and columns (above the
# notice of a window too small, which is on the last row), in the proportions
# of the 80 x 25 screen, every dot lit exactly where a pixel under it is, so
# that every pair's mark shows; no line of the window wrapped. The run keeps
# the picture in PLINAR_GRAPH_FILES as GRAFICA1.PNG, which decodes to the
# picture of a redirected run of the same keys, pixel for pixel. A key then
# brings the menu back, and the run ends cleanly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS
case=${2:?usage: $0 PATH-TO-PLINAR 80x25|70x20|120x40|40x12|dumb80}
CHECK=$(dirname "$0")/picture_check.py
notice="Ventana pequeña: hacen falta 80 x 24"

# The picture of these keys, one dot a pixel, from a redirected run.
printf '%b' "$GRAPH_KEYS"' \r5\r5\r' >"$E2E_DIR/keys"
timeout 30 "$PLINAR" <"$E2E_DIR/keys" >"$E2E_DIR/transcript" || fail "the redirected run failed"
picture_pixels "$E2E_DIR/transcript" "$E2E_DIR/pixels" || fail "no picture in the redirected run"

mkdir "$E2E_DIR/pictures"
command=(env PLINAR_GRAPH_FILES="$E2E_DIR/pictures")
if [[ $case == dumb80 ]]; then
  E2E_COLUMNS=80
  command+=(TERM=dumb)
else
  E2E_COLUMNS=${case%x*} E2E_ROWS=${case#*x}
fi
start_program "${command[@]}" "$PLINAR"
wait_for "Elija opción :"
# The keys all at once: the program takes them in turn.
t send-keys -t "$E2E_SESSION" -l -- "$(printf '%b' "$GRAPH_KEYS" | tr '\r' '\n')"
press Enter
braille_rows() { screen | grep -cP '[\x{2800}-\x{28FF}]' || true; }
picture_complete() { (($(braille_rows) > 0)) && [[ -s $E2E_DIR/pictures/GRAFICA1.PNG ]]; }
wait_until "the picture" picture_complete
wait_for_pane_caught_up

small=0
if [[ $case != dumb80 ]] && ((E2E_COLUMNS < 80 || E2E_ROWS < 24)); then small=1; fi
screen >"$E2E_DIR/screen"
python3 "$CHECK" scaled "$E2E_DIR/screen" "$E2E_DIR/pixels" "$E2E_COLUMNS" \
  "$([[ $case == dumb80 ]] && echo $((E2E_ROWS - 1)) || echo "$E2E_ROWS")" "$small" || fail "the picture on the window"
if ((small)); then
  [[ $(row "$E2E_ROWS") == "$notice" ]] || fail "the last row does not say the window is too small"
else
  screen_has "$notice" && fail "the notice on a window large enough"
fi
# No line wrapped: the screen with wrapped lines joined is the same screen.
[[ $(t capture-pane -p -J -t "$E2E_SESSION") == "$(screen)" ]] || fail "a line of the window wrapped"
python3 "$CHECK" png "$E2E_DIR/pictures/GRAFICA1.PNG" "$E2E_DIR/pixels" || fail "GRAFICA1.PNG is not the picture"

press Space
t send-keys -t "$E2E_SESSION" -l -- $'5\n5\n'
wait_for_end
check_clean_end
[[ $(ls "$E2E_DIR/pictures") == GRAFICA1.PNG ]] || fail "the folder holds $(ls "$E2E_DIR/pictures")"
pass "the picture on $case"
