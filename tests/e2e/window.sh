#!/usr/bin/env bash
# A window smaller than 80 x 24 shows the rows around the cursor, with the
# size needed on its last row; a resize (SIGWINCH) draws the screen again for
# the new size at once; 80 x 24 and larger windows show the screen from the
# top, as 80 x 25 does; the notice goes when the run ends.
source "$(dirname "$0")/lib.sh"

notice="Ventana pequeña: hacen falta 80 x 24"
resize() { t resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

E2E_ROWS=20
start_program
wait_for "Elija opción :"
# The main menu fits in 19 rows: it stands as on 80 x 25.
main_menu_rows
check_rows 5 "${MAIN_MENU_ROWS[@]}"
check_rows_empty 16 19
check_rows 20 "$notice"
wait_for_cursor 15 32

type_line 1
wait_for "10)Menú Principal"
type_line 1
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
# Twenty x values: the prompt of the next one goes down to screen row 22,
# the window follows it.
for x in $(seq 1 20); do
  type_line "$x"
  # Each answer's row stays in view above the cursor's.
  wait_for "? $x"
done
wait_for_cursor 19 3
# Window rows 1-19 show screen rows 4-22.
check_rows 1 "? 3" "? 4"
check_rows 17 "? 19" "? 20" "?"
check_rows 20 "$notice"

# Larger: the whole screen from the top, no notice.
resize 80 25
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
wait_for_cursor 22 3
check_rows 2 "? 1" "? 2"
check_rows 21 "? 20" "?"
check_rows_empty 23 25
resize 80 24
wait_until "the window to be 80 x 24" eval '[[ $(t display-message -p -t "$E2E_SESSION" "#{pane_height}") == 24 ]]'
wait_for_cursor 22 3
check_rows 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
check_rows 21 "? 20" "?"
check_rows_empty 23 24
screen_has "$notice" && fail "the notice is shown at 80 x 24"

# Smaller again: the view around the cursor, and the notice.
resize 80 20
wait_for_row 20 "$notice"
wait_for_cursor 19 3
check_rows 18 "? 20" "?"

press C-c
wait_for "Hit any key to return to system"
wait_for_key_to_end
check_clean_end
screen_has "$notice" && fail "the notice is left on the window after the run"
pass "small window"
