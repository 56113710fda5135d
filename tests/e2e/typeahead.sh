#!/usr/bin/env bash
# Keys typed while the program starts (`sleep 1; plinar`, with 1 and Enter
# typed during the sleep) are kept: they answer the main menu's prompt.
source "$(dirname "$0")/lib.sh"

start_program bash -c 'sleep 1; exec "$0"' "$PLINAR"
type_line 1
wait_for "10)Menú Principal"
check_rows 1 "$(blanks 26)**** ENTRAR DATOS ****"
end_from_data_entry
pass "keys typed ahead"
