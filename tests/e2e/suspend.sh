#!/usr/bin/env bash
# Job control under an interactive shell (the second argument: bash or
# dash). The suspend key (Ctrl+Z) typed at a prompt stops the program with
# the terminal as it was found; fg takes raw mode again and draws the whole
# screen anew. SIGTSTP sent from outside does the same, and SIGCONT brings the
# program back. The run then ends cleanly with Ctrl+C: raw mode is back, or
# Ctrl+C would be a signal, not a key.
source "$(dirname "$0")/lib.sh"
shell=${2:?usage: $0 PATH-TO-PLINAR bash|dash}

case $shell in
  bash) shell_command=(bash --norc --noprofile --noediting -i) ;;
  dash) shell_command=(dash -i) ;;
  *) echo "unknown shell $shell" >&2; exit 2 ;;
esac
command -v "$shell" >/dev/null || fail "$shell is not installed"

entry_menu_rows() {
  check_rows 1 "$(blanks 26)**** ENTRAR DATOS ****" "" "" "$(blanks 29)** OPCIONES **" "" \
    "$(blanks 26)1) Introducir valores de x" "$(blanks 26)2) Introducir valores de y" \
    "$(blanks 26)3) Escala x" "$(blanks 26)4) Escala y" "$(blanks 26)5) Grado del polinomio" \
    "$(blanks 26)6) Ver datos" "$(blanks 26)7) Grabar datos" "$(blanks 26)8) Recuperar datos" \
    "$(blanks 26)9) Imprimir datos" "$(blanks 26)10)Menú Principal" "" "$1"
}

write_wrapper
new_pane env PS1='$ ' ENV= "${shell_command[@]}"
wait_for_row 1 '$'
type_line "bash $E2E_DIR/wrapper.sh $E2E_DIR nohold $PLINAR"
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
wait_for_cursor 17 32
wait_until "raw mode" settings_are_raw

# Ctrl+Z, then fg.
press C-z
wait_for "Stopped"
check_settings_found
type_line fg
wait_until "the screen drawn again" eval '! screen_has Stopped'
wait_for_cursor 17 32
entry_menu_rows "                Elija opción :"
wait_until "raw mode after fg" settings_are_raw

# SIGTSTP from outside: the terminal as found, echoing what is typed.
program=$(program_pid) || fail "no program process in the pane"
kill -TSTP "$program"
wait_until "the terminal as found after SIGTSTP" settings_are_found
t send-keys -t "$E2E_SESSION" -l xyz
wait_for "xyz"
kill -CONT "$program"
# Raw again, the screen whole, and the keys typed while stopped kept.
wait_until "raw mode after SIGCONT" settings_are_raw
wait_for_row 17 "                Elija opción : xyz"
entry_menu_rows "                Elija opción : xyz"
check_rows_empty 18 25
press Escape
wait_for_row 17 "                Elija opción :"

press C-c
wait_for "*Break*"
wait_for "Hit any key to return to system"
wait_for_key_to_end
check_clean_end
pass "Ctrl+Z, fg, SIGTSTP and SIGCONT under $shell"
