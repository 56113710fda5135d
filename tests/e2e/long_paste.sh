#!/usr/bin/env bash
# 10 MB of letters pasted into one answer: the answer keeps its 255, every
# key past them is refused, and the line is then judged as any other; the
# program goes on at once, and the terminal is as it was found at the end.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
wait_for_cursor 17 32
{
  head -c 10000000 /dev/zero | tr '\0' a
  printf '\r'
} >"$E2E_DIR/paste"
t load-buffer "$E2E_DIR/paste"
t paste-buffer -t "$E2E_SESSION"
wait_for "Redo from start"
wait_for_cursor 23 32
# The prompt's 31 columns and 255 letters: 49 on its row, then 80, 80, 46.
check_rows 17 "                Elija opción : $(printf 'a%.0s' $(seq 49))" "$(printf 'a%.0s' $(seq 80))" \
  "$(printf 'a%.0s' $(seq 80))" "$(printf 'a%.0s' $(seq 46))" "" "Redo from start" "                Elija opción :"
type_line 10
wait_for "5) Fin"
type_line 5
wait_for_end
check_clean_end
pass "a paste of 10 MB into one answer"
