#!/usr/bin/env bash
# The line editor with the keys of a real terminal (as tmux sends them):
# arrows, Home, End, Backspace, Ins, Esc and Tab at the x entry.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
type_line 1
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
wait_for_cursor 2 3

# Overwrite mode at the start: "12", two steps left, "9" replaces the 1.
t send-keys -t "$E2E_SESSION" -l 12
wait_for_row 2 "? 12"
press Left
press Left
wait_for_cursor 2 3
t send-keys -t "$E2E_SESSION" -l 9
wait_for_row 2 "? 92"
wait_for_cursor 2 4
# End, then "3"; Backspace takes it away again.
press End
t send-keys -t "$E2E_SESSION" -l 3
wait_for_row 2 "? 923"
press BSpace
wait_for_row 2 "? 92"
wait_for_cursor 2 5
# Home, Ins (insert mode), "4" goes in front.
press Home
wait_for_cursor 2 3
press IC
t send-keys -t "$E2E_SESSION" -l 4
wait_for_row 2 "? 492"
wait_for_cursor 2 4
press Enter
wait_for_row 3 "?"
check_rows 2 "? 492"

# Esc erases the whole line; each request starts again in overwrite mode.
t send-keys -t "$E2E_SESSION" -l abc
wait_for_row 3 "? abc"
press Escape
wait_for_row 3 "?"
wait_for_cursor 3 3
t send-keys -t "$E2E_SESSION" -l 75
press Home
t send-keys -t "$E2E_SESSION" -l 6
wait_for_row 3 "? 65"
press Enter
wait_for_row 4 "?"

# Tab: blanks up to the next multiple of 8 characters of the line.
t send-keys -t "$E2E_SESSION" -l 1
press Tab
t send-keys -t "$E2E_SESSION" -l 2
wait_for_row 4 "? 1       2"
wait_for_cursor 4 12
press Enter
wait_for_row 5 "?"

# The edited lines stand as typed, each on its own row.
check_rows 2 "? 492" "? 65" "? 1       2"
type_line f
wait_for "10)Menú Principal"
end_from_data_entry
pass "line editing keys"
