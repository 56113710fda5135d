#!/usr/bin/env bash
# The main menu as the program first shows it on a terminal of 80 x 25: four
# credit lines, the options at their columns, the prompt on row 15 with the
# cursor after it, nothing below; choice 5 ends the run cleanly.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
wait_for_cursor 15 32

# Rows 1-4: the credit lines, whatever their wording: four rows of text, each
# shorter than 80 characters.
for r in 1 2 3 4; do
  text=$(row "$r")
  [[ -n $text ]] || fail "credit row $r is empty"
  ((${#text} < 80)) || fail "credit row $r is ${#text} characters long, not shorter than 80"
done
main_menu_rows
check_rows 5 "${MAIN_MENU_ROWS[@]}"
check_rows_empty 16 25

type_line 5
wait_for_end
check_clean_end
pass "main menu"
