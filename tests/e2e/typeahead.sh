#!/usr/bin/env bash
# Keys typed while the program starts (`sleep 1; plinar`, with 1 and Enter
# typed during the sleep) are kept: they answer the main menu's prompt.
source "$(dirname "$0")/lib.sh"

start_program bash -c 'sleep 1; exec "$0"' "$PLINAR"
type_line 1
wait_for "10)Menú Principal"
check_rows 1 "$(blanks 26)**** ENTRAR DATOS ****"
type_line 10
wait_for "5) Fin"
type_line 5
wait_for_end
check_clean_end
pass "keys typed ahead"
