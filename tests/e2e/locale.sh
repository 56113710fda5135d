#!/usr/bin/env bash
# A UTF-8 locale that is not installed (LANG=es_ES.UTF-8 on a system without
# it) still names its codeset: the accented letters are shown as themselves,
# not as ASCII look-alikes.
source "$(dirname "$0")/lib.sh"

start_program env -u LC_ALL -u LC_CTYPE LANG=es_ES.UTF-8 "$PLINAR"
wait_for "Elija opción :"
check_rows 12 "$(blanks 26)4) Regresión"
type_line 5
wait_for_end
check_clean_end
pass "an uninstalled UTF-8 locale"
