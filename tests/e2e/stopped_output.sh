#!/usr/bin/env bash
# Keys from a pipe, the screen on the terminal: Ctrl+S there stops the output
# (flow control stays on when the keys are not the terminal's), so the
# program's next frame blocks. A signal that ends the run must still end it,
# with status 0 and the terminal as it was: the closing write does not wait
# on the stopped output.
source "$(dirname "$0")/lib.sh"
signal=${2:?usage: $0 PATH-TO-PLINAR SIGNAL}

mkfifo "$E2E_DIR/keys"
start_program bash -c 'exec "$0" <"$1"' "$PLINAR" "$E2E_DIR/keys"
exec 3>"$E2E_DIR/keys"
wait_for "Elija opción :"
press C-s
wait_until "the output stopped by Ctrl+S" output_stopped
# A frame that cannot go out: the program blocks writing it.
printf '1\r' >&3
wait_until "the program blocked writing to the stopped output" program_blocks_writing
program=$(program_pid) || fail "no program process in the pane"
kill -s "$signal" "$program"
wait_for_end
check_clean_end
exec 3>&-
pass "a stopped output and SIG$signal"
