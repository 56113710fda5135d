#!/usr/bin/env bash
# A signal that ends a process (the second argument: TERM, HUP, INT, USR1,
# ...) ends the run: the terminal as it was found, the last screen in place,
# and exit status 0. A fault (SEGV, BUS, FPE, ABRT) gives the terminal back
# too, and then ends the process as the signal does (status 128 + n).
source "$(dirname "$0")/lib.sh"
signal=${2:?usage: $0 PATH-TO-PLINAR SIGNAL}

case $signal in
  SEGV | BUS | FPE | ABRT) expected=$((128 + $(kill -l "$signal"))) ;;
  *) expected=0 ;;
esac

# No core file of the faults in the build tree.
start_program bash -c 'ulimit -c 0; exec "$0"' "$PLINAR"
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
program=$(program_pid) || fail "no program process in the pane"
kill -s "$signal" "$program"
wait_for_end
check_clean_end "$expected"
check_rows 1 "                          **** ENTRAR DATOS ****"
# The shell's next output starts below the last screen, not over it: for a
# fault, the wrapper's report of it does.
if ((expected == 0)); then
  wait_for_cursor 18 1
else
  wait_for_cursor 19 1
  [[ $(row 18) == *'"$@"' ]] || fail "row 18 does not hold the report of the fault"
  check_rows 17 "                Elija opción :"
fi
pass "SIG$signal"
