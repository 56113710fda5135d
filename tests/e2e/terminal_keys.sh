#!/usr/bin/env bash
# The keys of a real terminal, as tmux sends them: a kitty graphics reply and
# a device-attributes reply typed into answers change nothing of them; PgDn
# and Alt+A each end a key wait as one key, leaving nothing for the next
# answer; PgDn ends the wait of the fatal report too.
source "$(dirname "$0")/lib.sh"

# Bytes as the terminal would send them, each given in hexadecimal.
send_bytes() { t send-keys -t "$E2E_SESSION" -H "$@"; }
kitty_reply() { send_bytes 1b 5f 47 69 3d 33 31 3b 4f 4b 1b 5c; }  # ESC _Gi=31;OK ESC \
attributes_reply() { send_bytes 1b 5b 3f 36 32 3b 34 63; }         # ESC [?62;4c
row_ends_with() { [[ $(row "$1") == *"$2" ]]; }

start_program
wait_for "Elija opción :"
wait_for_cursor 15 32

# Replies before and after the menu answer.
kitty_reply
t send-keys -t "$E2E_SESSION" -l 1
attributes_reply
wait_for_row 15 "                Elija opción : 1"
wait_for_cursor 15 33
press Enter
wait_for "10)Menú Principal"
type_line 1
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"

# Replies between the letters of a typed value.
t send-keys -t "$E2E_SESSION" -l 1
kitty_reply
t send-keys -t "$E2E_SESSION" -l 2
attributes_reply
t send-keys -t "$E2E_SESSION" -l 3
wait_for_row 2 "? 123"
wait_for_cursor 2 6
press Enter
wait_for_row 3 "?"
check_rows 2 "? 123"
type_line f
wait_for "10)Menú Principal"
type_line 10
wait_for_cursor 15 32

# Too few pairs for a fit: the key wait. PgDn ends it, and the main menu that
# follows has nothing typed at its prompt.
for key in NPage M-a; do
  type_line 4
  wait_for "Pulse una tecla para continuar..."
  press "$key"
  wait_for_row 15 "                Elija opción :"
  wait_for_cursor 15 32
  # Whatever the key left behind would stand at the prompt before a key
  # typed now.
  t send-keys -t "$E2E_SESSION" -l 7
  wait_until "the 7 at the prompt" row_ends_with 15 7
  check_rows 15 "                Elija opción : 7"
  cursor_is 14,32 || fail "the cursor is not after the 7 typed after $key: $(cursor)"
  press BSpace
  wait_for_row 15 "                Elija opción :"
  wait_for_cursor 15 32
done

# The fatal report waits for any key; PgDn is one.
type_line -1
wait_for "Hit any key to return to system"
wait_for_key_to_end NPage
check_clean_end
pass "terminal replies and whole keys"
