#!/usr/bin/env bash
# TERM=dumb declares a terminal that cannot move the cursor: it gets the
# plain transcript that redirected output gets, one row after another, and
# the keys are still read from it raw (no echo by the terminal; Ctrl+C is a
# key, so the run ends with "*Break*" and the key prompt). The program echoes
# each key as it is typed, Backspace erasing the last character, so that the
# line stands as its final text when Enter is pressed.
source "$(dirname "$0")/lib.sh"

# A row of the screen reads exactly the text.
row_reads() { screen | grep -qxF -- "$1"; }
prompt="                Elija opción :"

start_program env TERM=dumb "$PLINAR"
wait_for "Elija opción :"
t send-keys -t "$E2E_SESSION" -l 1
wait_until "the 1 echoed as typed" row_reads "$prompt 1"
t send-keys -t "$E2E_SESSION" -l 3
wait_until "the 3 echoed after the 1" row_reads "$prompt 13"
press BSpace
wait_until "Backspace to erase the 3" row_reads "$prompt 1"
# Esc erases the whole line; the answer typed again.
press Escape
wait_until "Esc to erase the line" row_reads "$prompt"
t send-keys -t "$E2E_SESSION" -l 1
wait_until "the 1 echoed again" row_reads "$prompt 1"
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
