#!/usr/bin/env bash
# The braille picture through a stop and through resizes, under an
# interactive bash (the second argument names the case): Ctrl+Z then fg;
# SIGTSTP then SIGCONT sent from outside; the window resized to 100 x 30,
# 60 x 20 and back to 80 x 25. While stopped the window is clear, the cursor
# shown and the terminal as found. Each time the picture comes back as it was
# first shown, or fitted anew to the window's new size (above the notice of a
# window too small), the cursor hidden and raw mode on; a key then brings the
# regression menu back exactly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS
case=${2:?usage: $0 PATH-TO-PLINAR suspend-key|stop-signal|resize}

no_braille() { ! screen | grep -qP '[\x{2800}-\x{28FF}]'; }
# The window shows the picture of SHOWN as far as it reaches (COLUMNS x ROWS),
# nothing beyond it.
picture_at() {
  local columns=$1 rows=$2 now r expected
  mapfile -t now < <(screen)
  ((${#now[@]} == rows)) || return 1
  for ((r = 1; r <= rows; r++)); do
    expected=""
    ((r <= 25)) && expected=${SHOWN[r - 1]:0:columns}
    [[ ${now[r - 1]} == "$expected" ]] || return 1
  done
}
check_picture_up() {
  wait_until "raw mode with the picture up" settings_are_raw
  cursor_shown && fail "the cursor is shown over the picture"
  return 0
}
# The picture taken off for the stop.
check_stopped() {
  wait_until "the picture taken off the window" no_braille
  check_settings_found
  cursor_shown || fail "the cursor is hidden while the program is stopped"
}

write_wrapper
new_pane env PS1='$ ' ENV= bash --norc --noprofile --noediting -i
wait_for_row 1 '$'
type_line "bash $E2E_DIR/wrapper.sh $E2E_DIR nohold $PLINAR"
open_graph
check_picture_axes
mapfile -t SHOWN < <(screen)
check_picture_up

case $case in
  suspend-key)
    press C-z
    wait_for "Stopped"
    check_stopped
    type_line fg
    wait_until "the picture back after fg" picture_at 80 25
    ;;
  stop-signal)
    program=$(program_pid) || fail "no program process in the pane"
    kill -TSTP "$program"
    wait_until "the terminal as found after SIGTSTP" settings_are_found
    check_stopped
    kill -CONT "$program"
    wait_until "the picture back after SIGCONT" picture_at 80 25
    ;;
  resize)
    # The picture of these pairs, one dot a pixel, from a redirected run.
    printf '%b' "$(pair_keys "1 2 3 4" "-3 7 0 1")"'10\r4\r1\r \r5\r5\r' >"$E2E_DIR/keys"
    timeout 30 "$PLINAR" <"$E2E_DIR/keys" >"$E2E_DIR/transcript" || fail "the redirected run failed"
    picture_pixels "$E2E_DIR/transcript" "$E2E_DIR/pixels" || fail "no picture in the redirected run"
    fitted() {
      screen >"$E2E_DIR/screen" &&
        python3 "$(dirname "$0")/picture_check.py" scaled "$E2E_DIR/screen" "$E2E_DIR/pixels" "$1" "$2" "$3" 2>/dev/null
    }
    for size in "100 30 0" "60 20 1"; do
      read -r columns rows small <<<"$size"
      t resize-window -t "$E2E_SESSION" -x "$columns" -y "$rows"
      wait_until "the window to be $columns x $rows" pane_size_is "$columns" "$rows"
      wait_until "the picture fitted anew to $columns x $rows" fitted "$columns" "$rows" "$small"
      check_picture_up
    done
    [[ $(row 20) == "Ventana pequeña: hacen falta 80 x 24" ]] || fail "no notice on the last row of 60 x 20"
    t resize-window -t "$E2E_SESSION" -x 80 -y 25
    wait_until "the window to be 80 x 25" pane_size_is 80 25
    wait_until "the picture drawn again on 80 x 25" picture_at 80 25
    check_picture_up
    ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac
check_picture_axes
check_picture_up

press Space
check_regression_menu
cursor_shown || fail "the cursor is hidden on the regression menu"
type_line 5
wait_for "5) Fin"
type_line 5
wait_for_end
check_clean_end
pass "the picture through $case"
