#!/usr/bin/env bash
# TERM=dumb declares a terminal that cannot move the cursor: it gets the
# plain transcript that redirected output gets, one row after another, and
# the keys are still read from it raw (no echo by the terminal; Ctrl+C is a
# key, so the run ends with "*Break*" and the key prompt).
source "$(dirname "$0")/lib.sh"

start_program env TERM=dumb "$PLINAR"
wait_for "Elija opción :"
type_and_wait_taken 1
wait_for_pane_caught_up
# Neither the terminal nor the program echoes the key before Enter.
screen_has "Elija opción : 1" && fail "the key was echoed before Enter"
press Enter
wait_for "10)Menú Principal"
# The answer, then a form feed and the next menu below it: nothing of the
# main menu was overwritten or cleared.
answer_row=$(screen | grep -nxF -- "                Elija opción : 1" | cut -d: -f1)
[[ -n $answer_row ]] || fail "no row holds the answer as the transcript has it"
screen_has "5) Fin" || fail "the main menu was cleared"
title_row=$(screen | grep -nxF -- "$(blanks 26)**** ENTRAR DATOS ****" | cut -d: -f1)
((title_row > answer_row)) || fail "the data-entry menu (row $title_row) is not below the answer (row $answer_row)"
screen | grep -q $'\e' && fail "escape sequences reached the window"
press C-c
wait_for "*Break*"
wait_for "Hit any key to return to system"
wait_for_key_to_end
check_clean_end
pass "TERM=dumb"
