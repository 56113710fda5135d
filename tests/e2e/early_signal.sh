#!/usr/bin/env bash
# A signal that ends a process (the second argument: TERM or INT), sent at
# once after the start, ends the run with status 0, as it does later on. Each
# moment of the start is hit exactly, not by chance: strace delivers the
# signal at one system call of the program's, each of them in turn from its
# first (its signal mask, its handlers or a look at its descriptors) to its
# first wait for a key. The C library's own start comes before the program's
# first instruction and makes none of those calls.
#
#   early_signal.sh PATH-TO-PLINAR TERM|INT
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR SIGNAL}
SIGNAL=${2:?usage: $0 PATH-TO-PLINAR SIGNAL}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

type -P strace >/dev/null || { echo "SKIP: no strace here"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace may not trace processes here"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-early-signal.XXXXXX")
trap 'exec 3>&-; rm -rf "$work"' EXIT

# The start, call by call, in a run that the main menu's 5 ends.
printf '5\r' >"$work/farewell"
strace -qq -o "$work/trace" "$PLINAR" <"$work/farewell" >/dev/null || fail "the traced run failed"
# Each call of the start: its name and which call of that name it is.
awk -F'(' '
  !started && $1 ~ /^(rt_sigprocmask|rt_sigaction|ioctl|fcntl)$/ { started = 1 }
  started { print $1, ++seen[$1] }
  started && $1 ~ /^p?poll$/ { exit }
' "$work/trace" >"$work/calls"
grep -q '^ioctl ' "$work/calls" && grep -q '^rt_sigaction ' "$work/calls" && grep -qE '^p?poll ' "$work/calls" ||
  fail "the start is not traced as a start: $(tr '\n' ' ' <"$work/calls")"

# Keys that never come: only the signal ends these runs.
mkfifo "$work/keys"
exec 3<>"$work/keys"
runs=0
while read -r call nth; do
  status=0
  timeout 60 strace -qq -o /dev/null -e inject="$call:signal=SIG$SIGNAL:when=$nth" "$PLINAR" <&3 >/dev/null 2>&1 ||
    status=$?
  case $status in
    0) ;;
    124) fail "SIG$SIGNAL at $call #$nth did not end the run" ;;
    *) fail "SIG$SIGNAL at $call #$nth: exit status $status, not 0" ;;
  esac
  runs=$((runs + 1))
done <"$work/calls"
echo "PASS: SIG$SIGNAL at each of the $runs calls of the start ends the run with status 0"
