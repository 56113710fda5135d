#!/usr/bin/env bash
# A paste: 30 pairs, the menus' choices and a line of 300 letters (45 past
# the 255 an answer holds, each refused with a bell) arrive at once. The
# program takes the keys ahead of painting, and the screen it ends on, the
# cursor included, is the one that typing the same keys slowly gives.
source "$(dirname "$0")/lib.sh"

# The pairs: a fixed pseudo-random sequence, four decimals each.
mapfile -t xs < <(awk 'BEGIN { s = 7; for (i = 0; i < 30; i++) { s = (s * 16807) % 2147483647; printf "%.4f\n", 10 * s / 2147483647 } }')
mapfile -t ys < <(awk 'BEGIN { s = 11; for (i = 0; i < 30; i++) { s = (s * 16807) % 2147483647; printf "%.4f\n", 5 * s / 2147483647 } }')
letters=$(printf 'a%.0s' $(seq 300))

# The answer just typed stands on the row above the cursor, which is at the
# start of the next answer.
answered() {
  local at
  at=$(cursor)
  [[ ${at#*,} == 2 ]] && row_is "${at%,*}" "? $1"
}

# Slowly: each answer once the one before has been taken.
start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
type_line 1
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
for x in "${xs[@]}"; do
  type_line "$x"
  wait_until "the answer $x taken" answered "$x"
done
type_line f
wait_for "10)Menú Principal"
type_line 2
wait_for_row 1 "Deme los valores de y, 'f' para acabar, máx. 200 valores, mín. 3"
for y in "${ys[@]::29}"; do
  type_line "$y"
  wait_until "the answer $y taken" answered "$y"
done
type_line "${ys[29]}"
wait_for "10)Menú Principal"
type_line "$letters"
wait_for "Redo from start"
wait_for_cursor 23 32
slow_screen=$(screen)
slow_cursor=$(cursor)
t kill-server

# At once.
{
  printf '1\r1\r'
  printf '%s\r' "${xs[@]}"
  printf 'f\r2\r'
  printf '%s\r' "${ys[@]}"
  printf '%s\r' "$letters"
} >"$E2E_DIR/paste"
start_program
wait_for "Elija opción :"
wait_for_cursor 15 32
t load-buffer "$E2E_DIR/paste"
t paste-buffer -t "$E2E_SESSION"
same_as_slow() { [[ $(screen) == "$slow_screen" && $(cursor) == "$slow_cursor" ]]; }
wait_until "the screen typed slowly (cursor at $slow_cursor)" same_as_slow
type_line 10
wait_for "5) Fin"
type_line 5
wait_for_end
check_clean_end
pass "a paste ends on the screen of slow typing"
