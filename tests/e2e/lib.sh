# Helpers of the end-to-end tests: the real program in a tmux pane of 80 x 25
# on a private tmux server, driven with send-keys and read with capture-pane.
#
# Source it from a test script; the first argument of the script is the path
# of the program. Every wait polls the screen against a deadline; the server
# is always killed at the end.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/process.sh"

PLINAR=${1:?usage: $0 PATH-TO-PLINAR}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
[[ -x $PLINAR ]] || { echo "not an executable: $PLINAR" >&2; exit 2; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color
# Seconds a wait may take before the test fails (a loaded machine is slow).
E2E_DEADLINE=${E2E_DEADLINE:-20}

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e.XXXXXX")
# The server's socket lives in the scratch folder, so it goes with it.
E2E_SOCKET=$E2E_DIR/tmux.sock
E2E_SESSION=plinar
# The pane's size.
E2E_COLUMNS=80
E2E_ROWS=25

e2e_cleanup() {
  tmux -S "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

t() { tmux -S "$E2E_SOCKET" "$@"; }

# The screen now: 25 rows, trailing blanks removed by capture-pane.
screen() { t capture-pane -p -t "$E2E_SESSION"; }
# Row r (1-25) of the screen now.
row() { screen | sed -n "${1}p"; }
cursor() { t display-message -p -t "$E2E_SESSION" '#{cursor_y},#{cursor_x}'; }

fail() {
  echo "FAIL: $*" >&2
  if t has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- screen (rows 1-25, '|' marks the row ends) ---" >&2
    screen | awk '{ printf "%2d|%s|\n", NR, $0 }' >&2
    echo "--- cursor (row, column from 0): $(cursor) ---" >&2
  fi
  exit 1
}

# The wrapper that runs a command (by default the program) and keeps the
# terminal settings before and after it and its exit status; with "hold" it
# then keeps its pane open, so that the last screen can be read.
write_wrapper() {
  cat >"$E2E_DIR/wrapper.sh" <<'EOF2'
dir=$1
hold=$2
shift 2
stty -g >"$dir/stty.before"
"$@"
status=$?
stty -g >"$dir/stty.after"
echo "$status" >"$dir/status"
[[ $hold == hold ]] && exec sleep 3600
exit 0
EOF2
}

# new_pane COMMAND...: a fresh session of E2E_COLUMNS x E2E_ROWS running it.
new_pane() {
  cat >"$E2E_DIR/tmux.conf" <<'EOF2'
set -g status off
set -g default-terminal xterm-256color
set -g history-limit 0
EOF2
  # tmux sets TERM itself: a command that needs another uses env.
  t -f "$E2E_DIR/tmux.conf" new-session -d -s "$E2E_SESSION" -x "$E2E_COLUMNS" -y "$E2E_ROWS" \
    -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "$@"
  local size
  size=$(t display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
  [[ $size == "${E2E_COLUMNS}x${E2E_ROWS}" ]] || fail "the pane is $size, not ${E2E_COLUMNS}x${E2E_ROWS}"
}

# start_program [COMMAND...]: the program (or a command that runs it) in a
# fresh pane, through the wrapper.
start_program() {
  write_wrapper
  (($# > 0)) || set -- "$PLINAR"
  new_pane bash "$E2E_DIR/wrapper.sh" "$E2E_DIR" hold "$@"
}

# The terminal of the pane, for stty -F from outside.
pane_tty() { t display-message -p -t "$E2E_SESSION" '#{pane_tty}'; }
# The program's process id (the pane's process is the wrapper or a shell).
program_pid() { pgrep -s "$(t display-message -p -t "$E2E_SESSION" '#{pane_pid}')" -x plinar; }

# The program's reads and blocking calls, as process.sh tells them.
program_waits_for_key() {
  local pid
  pid=$(program_pid) && process_waits_for_key "$pid"
}
program_blocks_writing() {
  local pid
  pid=$(program_pid) && process_blocks_writing "$pid"
}
program_reads() {
  local pid
  pid=$(program_pid) && process_reads "$pid"
}
# type_and_wait_taken KEYS: types the keys (literally) and waits until the
# program has read them and waits for the next.
type_and_wait_taken() {
  local before
  before=$(program_reads)
  t send-keys -t "$E2E_SESSION" -l -- "$1"
  taken() { (($(program_reads) >= before + ${#1})) && program_waits_for_key; }
  wait_until "the program to take \"$1\"" taken "$1"
}
# Waits until the pane shows all that the program wrote before now: a title
# written to the terminal after it has reached tmux.
wait_for_pane_caught_up() {
  local mark="plinar-e2e-$RANDOM"
  printf '\e]2;%s\a' "$mark" >"$(pane_tty)"
  pane_title_is() { [[ $(t display-message -p -t "$E2E_SESSION" '#{pane_title}') == "$1" ]]; }
  wait_until "the pane to show all that was written" pane_title_is "$mark"
}
# The pane's output is stopped (Ctrl+S): a byte that changes nothing on the
# screen, written without waiting, is refused.
output_stopped() {
  perl -MFcntl -MPOSIX -e 'sysopen(my $t, $ARGV[0], O_WRONLY | O_NONBLOCK) or exit 2;
    exit(defined(syswrite($t, "\0")) ? 1 : $! == EAGAIN ? 0 : 2)' "$(pane_tty)"
}

# The pane's terminal settings now: as the wrapper found them, or raw (no
# line editing, no echo, no signals from keys).
settings_now() { stty -g -F "$(pane_tty)"; }
settings_are_found() { [[ $(settings_now) == $(cat "$E2E_DIR/stty.before") ]]; }
settings_are_raw() {
  local all
  all=$(stty -a -F "$(pane_tty)")
  [[ $all == *-icanon* && $all == *-echo\ * && $all == *-isig* ]]
}
check_settings_found() {
  settings_are_found || fail "the terminal is not as found while the program is stopped: $(settings_now), found $(cat "$E2E_DIR/stty.before")"
}
# The pane is COLUMNS x ROWS.
pane_size_is() { [[ $(t display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}') == "$1x$2" ]]; }
# The terminal shows its cursor.
cursor_shown() { [[ $(t display-message -p -t "$E2E_SESSION" '#{cursor_flag}') == 1 ]]; }

source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"

screen_has() { screen | grep -qF -- "$1"; }
row_is() { [[ $(row "$1") == "$2" ]]; }
# The screen shows the text somewhere.
wait_for() { wait_until "\"$1\" on the screen" screen_has "$1"; }
# Row r shows exactly the text (trailing blanks aside).
wait_for_row() { wait_until "row $1 to read \"$2\"" row_is "$1" "$2"; }
cursor_is() { [[ $(cursor) == "$1" ]]; }
# The cursor stands at row r, column c (both from 1).
wait_for_cursor() { wait_until "the cursor at row $1, column $2" cursor_is "$(($1 - 1)),$(($2 - 1))"; }

# Types a text and Enter, as a user would.
type_line() {
  [[ -n $1 ]] && t send-keys -t "$E2E_SESSION" -l -- "$1"
  t send-keys -t "$E2E_SESSION" Enter
}
# Presses one key by its tmux name (Space, Escape, C-c, ...).
press() { t send-keys -t "$E2E_SESSION" "$1"; }

program_ended() { [[ -s $E2E_DIR/status ]]; }
wait_for_end() { wait_until "the program to end" program_ended; }
exit_status() { cat "$E2E_DIR/status"; }

# After the run: exit status 0 (or the one given) and the terminal settings
# as they were.
check_clean_end() {
  local expected=${1:-0}
  [[ $(exit_status) == "$expected" ]] || fail "exit status $(exit_status), not $expected"
  cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" ||
    fail "terminal settings changed by the run: before $(cat "$E2E_DIR/stty.before"), after $(cat "$E2E_DIR/stty.after")"
}

# check_rows FIRST EXPECTED-ROWS...: rows FIRST, FIRST+1, ... read exactly so.
check_rows() {
  local r=$1 expected actual
  shift
  for expected in "$@"; do
    actual=$(row "$r")
    [[ $actual == "$expected" ]] || fail "row $r reads \"$actual\", expected \"$expected\""
    r=$((r + 1))
  done
}

# check_rows_empty FIRST LAST
check_rows_empty() {
  local r
  for ((r = $1; r <= $2; r++)); do
    [[ -z $(row "$r") ]] || fail "row $r should be empty, reads \"$(row "$r")\""
  done
}

# n blanks
blanks() { printf '%*s' "$1" ''; }

# The rows 5-15 of the main menu, with the answer typed at the prompt.
main_menu_rows() {
  local answer=${1:-}
  local prompt="                Elija opción :"
  [[ -n $answer ]] && prompt="$prompt $answer"
  MAIN_MENU_ROWS=(
    ""
    ""
    "$(blanks 29)** OPCIONES **"
    ""
    "$(blanks 26)1) Introducir datos"
    "$(blanks 26)2) Corregir datos"
    "$(blanks 26)3) Transformar datos"
    "$(blanks 26)4) Regresión"
    "$(blanks 26)5) Fin"
    ""
    "$prompt"
  )
}

pass() { echo "PASS: $*"; }

# From the data-entry menu: the main menu, "5) Fin", and a clean end.
end_from_data_entry() {
  type_line 10
  wait_for "5) Fin"
  type_line 5
  wait_for_end
  check_clean_end
}

# type_pairs "X..." "Y...": at the main menu, the x values and then as many y
# values typed through the data-entry menu, each once its prompt is up; ends
# with the data-entry menu back.
type_pairs() {
  local v
  wait_for "Elija opción :"
  type_line 1
  wait_for "10)Menú Principal"
  type_line 1
  wait_for_cursor 2 3
  for v in $1; do type_line "$v"; done
  type_line f
  wait_for "10)Menú Principal"
  type_line 2
  wait_for_cursor 2 3
  for v in $2; do type_line "$v"; done
  wait_for "10)Menú Principal"
}

# wait_for_key_to_end [KEY]: the run waits at "Hit any key to return to
# system" for a key (q, or the one given by its tmux name), which ends it.
# Keys typed at the moment of the failure may be thrown away, so press until
# the run ends.
wait_for_key_to_end() {
  local key=${1:-q}
  wait_until "the program to wait for a key" program_waits_for_key
  local deadline=$((SECONDS + E2E_DEADLINE))
  until program_ended; do
    ((SECONDS < deadline)) || fail "timed out waiting for the key to end the run"
    press "$key"
    for _ in 1 2 3 4 5 6 7 8 9 10; do program_ended && break; sleep 0.05; done
  done
}
