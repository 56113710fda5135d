#!/usr/bin/env bash
# Pairs typed in, listed, saved and printed; the run ended; the program
# started again, the file loaded and listed: the same listing. The printer is
# a file named by PLINAR_PRINTER.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_DIR/work"
cd "$E2E_DIR/work"
export PLINAR_PRINTER=$E2E_DIR/printer.txt

BANNER="************************************* DATOS ************************************"

# From the main menu, item 6 of the data-entry menu; leaves the listing's
# rows 1-7 in LISTING.
view_data() {
  wait_for "10)Menú Principal"
  type_line 6
  wait_for "Pulse una tecla para continuar..."
  LISTING=()
  local r
  for r in 1 2 3 4 5 6 7; do LISTING+=("$(row "$r")"); done
  wait_for_cursor 7 1
  press Space
}

start_program
type_pairs "1.5 2 -3" "2.5 -4 6e20"

view_data
FIRST=("$BANNER"
  "n             x             y"
  " 1             1.5           2.5"
  " 2             2            -4"
  " 3            -3             6D+20"
  "Pulse una tecla para continuar..."
  "")
same_listing() {
  local r
  for r in 0 1 2 3 4 5 6; do
    [[ ${LISTING[r]} == "${FIRST[r]}" ]] || fail "$1: row $((r + 1)) of the listing reads \"${LISTING[r]}\", expected \"${FIRST[r]}\""
  done
}
same_listing "first run"

wait_for "10)Menú Principal"
type_line 7
wait_for_row 1 "Nombre del fichero:"
wait_for_cursor 1 21
type_line datos
wait_for "10)Menú Principal"
type_line 9
wait_for "10)Menú Principal"
end_from_data_entry

[[ -f DATOS.DAT ]] || fail "no DATOS.DAT in the current directory: $(ls -A)"
expected=$' 3 \r\n 1.5           2.5 \r\n 2            -4 \r\n-3             6D+20 \r\n 5             5             1 \r\n'
[[ $(cat DATOS.DAT; echo .) == "$expected." ]] || fail "DATOS.DAT reads: $(od -c DATOS.DAT)"
printed=$'Dato          X             Y\r\n 1             1.5           2.5 \r\n 2             2            -4 \r\n 3            -3             6D+20 \r\n'
[[ $(cat "$PLINAR_PRINTER"; echo .) == "$printed." ]] || fail "the printer got: $(od -c "$PLINAR_PRINTER")"

# A new run in a new pane: load and list.
t kill-session -t "$E2E_SESSION"
rm -f "$E2E_DIR/status" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
type_line 8
wait_for_row 1 "Nombre del fichero:"
type_line DATOS
view_data
same_listing "the loaded data"
wait_for "10)Menú Principal"
end_from_data_entry
pass "data saved, printed, loaded in a new run and listed the same"
