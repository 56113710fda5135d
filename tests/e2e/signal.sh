#!/usr/bin/env bash
# A signal that ends the run (TERM, HUP or QUIT, the second argument) leaves
# the terminal as it was found, the last screen in place, and exit status 0.
source "$(dirname "$0")/lib.sh"
signal=${2:?usage: $0 PATH-TO-PLINAR SIGNAL}

start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
pane=$(t display-message -p -t "$E2E_SESSION" '#{pane_pid}')
program=$(pgrep -P "$pane" -x plinar) || fail "no program process under the pane"
kill -s "$signal" "$program"
wait_for_end
check_clean_end
check_rows 1 "                          **** ENTRAR DATOS ****"
# The shell's next output starts below the last screen, not over it.
wait_for_cursor 18 1
pass "SIG$signal"
