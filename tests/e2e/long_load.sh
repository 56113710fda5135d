#!/usr/bin/env bash
# Ctrl+C while a long load reads no key: the break key is looked for between
# the pieces of the file, so the run ends with "*Break*" as at a prompt. The
# file is 64 GB of nothing (sparse), minutes of reading; the run's address
# space is bounded, which a load that kept the file would pass at once.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_DIR/work"
cd "$E2E_DIR/work"
truncate -s 64G DATOS.DAT

start_program prlimit --as=$((64 << 20)) "$PLINAR"
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
type_line 8
wait_for_row 1 "Nombre del fichero:"
type_line DATOS
# The screen is shown at the next wait for a key; the file open is the sign
# that the load has begun.
loading() { ls -l "/proc/$(program_pid)/fd" 2>/dev/null | grep -q 'DATOS.DAT$'; }
wait_until "the program to open DATOS.DAT" loading
press C-c

wait_for "*Break*"
wait_for "Hit any key to return to system"
screen_has " in module PLINAR" && fail "the load ended with a report"
wait_for_key_to_end
check_clean_end
pass "Ctrl+C during a long load"
