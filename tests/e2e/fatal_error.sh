#!/usr/bin/env bash
# A fatal error on the terminal: -1 at the main menu is an illegal function
# call. The report row names the error, the module and the address, then
# "Hit any key to return to system"; a key ends the run with status 0 and the
# terminal as it was.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
wait_for_cursor 15 32
type_line -1

wait_for "Hit any key to return to system"
report=$(screen | grep -E '^Illegal function call in module PLINAR   at address ' || true)
[[ -n $report ]] || fail "no row starts with \"Illegal function call in module PLINAR   at address \""
[[ $report =~ ^Illegal\ function\ call\ in\ module\ PLINAR\ \ \ at\ address\ [0-9A-F]{4}:[0-9A-F]{4}$ ]] ||
  fail "the report row \"$report\" does not end with the address as NNNN:NNNN in upper-case hexadecimal"
report_row=$(screen | grep -nE '^Illegal function call in module' | cut -d: -f1)
key_row=$(screen | grep -nxF -- "Hit any key to return to system" | cut -d: -f1)
[[ -n $key_row ]] || fail "no row reads exactly \"Hit any key to return to system\""
((key_row == report_row + 2)) || fail "the key prompt is on row $key_row, expected $((report_row + 2)) (after an empty row)"
# The menu and the answer stay above; the report line ends the answer's row
# (the cursor stood at the start of row 16) and so stands on row 17.
check_rows 15 "                Elija opción : -1" ""
((report_row == 17)) || fail "the report is on row $report_row, expected 17"

wait_for_key_to_end
check_clean_end
pass "fatal error report on the terminal"
