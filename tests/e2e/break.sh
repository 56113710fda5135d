#!/usr/bin/env bash
# Ctrl+C at a prompt ends the run: "*Break*", then "Hit any key to return to
# system"; the run waits for that key, which ends it with status 0 and the
# terminal as it was before.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
wait_for_cursor 17 32
# A half-typed answer, then the break.
t send-keys -t "$E2E_SESSION" -l 12
wait_for "Elija opción : 12"
press C-c

wait_for "*Break*"
wait_for "Hit any key to return to system"
break_row=$(screen | grep -nF -- "*Break*" | tail -n 1 | cut -d: -f1)
key_row=$(screen | grep -nxF -- "Hit any key to return to system" | tail -n 1 | cut -d: -f1)
[[ -n $key_row ]] || fail "no row reads exactly \"Hit any key to return to system\""
((key_row > break_row)) || fail "the key prompt (row $key_row) is not below \"*Break*\" (row $break_row)"
# The data-entry menu is still above: the break does not clear the screen.
screen_has "10)Menú Principal" || fail "the screen was cleared by the break"

wait_for_key_to_end
check_clean_end
pass "Ctrl+C at a prompt"
