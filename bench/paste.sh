#!/usr/bin/env bash
# Pastes into the program in a real terminal (a tmux pane of 80 x 25) and
# counts what it writes to the terminal (strace): the 200 pairs of the session
# benchmark with the whole dialogue after them, and 10 MB of letters pasted
# into one answer (all but 255 of them refused with a bell). Goals: at most
# 500 writes for the 200 pairs, the whole run included; the 10 MB ended in
# under 5 s with under 1 MB written. The figures are printed, never checked.
#
#   bench/paste.sh PLINAR KEYS
#
# KEYS is the session's key file (bench/session.sh writes one).
set -euo pipefail

plinar=$(cd "$(dirname "${1:?usage: paste.sh PLINAR KEYS}")" && pwd)/$(basename "$1")
keys=${2:?usage: paste.sh PLINAR KEYS}
for tool in tmux strace; do
  type -P "$tool" >/dev/null || { echo "paste.sh: no $tool (Debian package $tool): the paste is not measured"; exit 0; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-paste.XXXXXX")
t() { tmux -S "$work/tmux.sock" "$@"; }
trap 't kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# until SECONDS COMMAND...: polls the command until it succeeds; fails after
# the deadline.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || { echo "paste.sh: timed out waiting for $*" >&2; exit 1; }
    sleep 0.02
  done
}
shows() { t capture-pane -p -t paste | grep -qF -- "$1"; }
ended() { grep -q '^+++ exited' "$work/trace" 2>/dev/null; }

# paste FILE TRACE-WRITES: the program started in a fresh pane, FILE pasted
# once its main menu is up; returns when the program has ended. With
# TRACE-WRITES=1 its writes to the terminal are traced into $work/trace.
paste() {
  rm -f "$work/trace"
  local run=("$plinar")
  [[ $2 == 1 ]] && run=(strace -o "$work/trace" -e trace=write -e signal=none "$plinar")
  t -f /dev/null new-session -d -s paste -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
    "${run[*]}; echo ended >$work/ended; sleep 600"
  until_true 30 shows "Elija opción :"
  t load-buffer "$1"
  start=$(date +%s%N)
  t paste-buffer -t paste
  until_true 120 test -e "$work/ended"
  end=$(date +%s%N)
  t kill-session -t paste
  rm -f "$work/ended"
}
writes() { grep -c '^write(1,' "$work/trace"; }
bytes() { grep '^write(1,' "$work/trace" | sed 's/.*= //' | awk '{ s += $1 } END { print s + 0 }'; }

paste "$keys" 1
echo "200 pairs pasted: $(writes) writes, $(bytes) bytes to the terminal, the whole run (goal: <= 500 writes)"

{
  printf '1\r'
  head -c 10000000 /dev/zero | tr '\0' a
  printf '\r10\r5\r'
} >"$work/big"
paste "$work/big" 0
seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')
paste "$work/big" 1
echo "10 MB pasted into an answer: ended $seconds s after the paste, $(writes) writes, $(bytes) bytes (goals: < 5 s, < 1 MB)"
