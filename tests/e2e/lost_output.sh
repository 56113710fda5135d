#!/usr/bin/env bash
# Output that goes away ends the run as the end of input does, with status 0,
# and with the terminal as it was when the keys are the terminal's:
#
#   tty-pipe   keys typed at the terminal, output into `head -c 100`
#   tty-xfsz   keys typed at the terminal, output into a file past its size
#              limit (SIGXFSZ is ignored, the write fails)
#   yes-head   `yes 1 | plinar | head -c 100`
#   full       output to /dev/full, the keys never ending
#   closed     output closed, the keys never ending
source "$(dirname "$0")/lib.sh"
case=${2:?usage: $0 PATH-TO-PLINAR CASE}

# Types answers until the run ends.
answer_until_end() {
  local n
  for n in $(seq 1 20); do
    program_ended && return 0
    type_line "$1"
    sleep 0.2
  done
  wait_for_end
}

# A key source that never ends and never sends, for as long as the test runs.
exec 4< <(sleep 600)
trap 'e2e_cleanup; kill $! 2>/dev/null || true' EXIT

# redirected COMMAND...: runs it with a deadline; its status in $status.
redirected() {
  status=0
  timeout 30 "$@" || status=$?
  [[ $status != 124 ]] || fail "the run did not end within 30 s"
  [[ $status == 0 ]] || fail "exit status $status, not 0"
}

case $case in
  tty-pipe)
    start_program bash -c 'set -o pipefail; "$0" | head -c 100 >"$1"' "$PLINAR" "$E2E_DIR/head"
    wait_until "the first screen" test -s "$E2E_DIR/head"
    answer_until_end 1
    check_clean_end
    [[ $(wc -c <"$E2E_DIR/head") == 100 ]] || fail "head did not get 100 bytes"
    ;;
  tty-xfsz)
    # ulimit -f counts blocks of 1024 bytes.
    start_program bash -c 'ulimit -f 1; exec "$0" >"$1"' "$PLINAR" "$E2E_DIR/transcript"
    wait_until "the first screen" test -s "$E2E_DIR/transcript"
    # The signal itself is ignored: the run goes on.
    kill -XFSZ "$(program_pid)"
    sleep 0.5
    program_ended && fail "the run ended on SIGXFSZ"
    # The main menu takes half of the 1024 bytes, the data-entry menu more.
    answer_until_end 1
    check_clean_end
    (($(wc -c <"$E2E_DIR/transcript") <= 1024)) || fail "the transcript is past the limit"
    grep -q "Elija opción :" "$E2E_DIR/transcript" || fail "the main menu is not in the transcript"
    ;;
  yes-head)
    set +o pipefail
    yes 1 | redirected "$PLINAR" | head -c 100 >/dev/null
    ;;
  full)
    redirected "$PLINAR" <&4 >/dev/full
    ;;
  closed)
    redirected "$PLINAR" <&4 >&-
    ;;
  *)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
pass "lost output: $case"
