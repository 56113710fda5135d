#!/usr/bin/env bash
# The real program against a hostile host, for `make fuzz`: data files that
# are FIFOs, devices through links, huge sparse files; a full and a
# read-only file system; printers that stop taking the listing; terminals
# that answer garbage or misreport their size; random keys. Each run must end
# within its deadline, within a memory bound (prlimit), with exit status 0,
# without "Out of memory", leaving the earlier data file byte for byte as it
# was and no temporary file beside it, and the terminal as it found it.
#
#   host_stress.sh PATH-TO-PLINAR [SECONDS]
#
# SECONDS (default 60) is spent on the random rounds after the fixed cases.
# Cases the machine cannot set up (a mount needs root) are skipped.
set -uo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR [SECONDS]}
SECONDS_FOR_RANDOM=${2:-60}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm
unset PLINAR_PRINTER PLINAR_GRAPHICS
# A run's address space; the program's own needs are a few MB.
MEMORY=$((256 * 1024 * 1024))
# Seconds a run may take; the printer's own deadline is 30 s.
DEADLINE=15
PRINTER_DEADLINE=45

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-host-stress.XXXXXX")
mounts=()
cleanup() {
  cd /
  local m
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  exec 3>&- 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0 failed=0 skipped=0
verdict() {
  if [[ $1 == ok ]]; then
    passed=$((passed + 1))
  elif [[ $1 == skip ]]; then
    skipped=$((skipped + 1))
    echo "  skip  $2: $3"
  else
    failed=$((failed + 1))
    echo "  FAIL  $2: $3"
    [[ -f $work/transcript ]] && tail -c 400 "$work/transcript" | tr '\f' '\n' | tail -n 5 | sed 's/^/        | /'
  fi
}

# EARLIER is the data file every save case starts from.
EARLIER=$' 1 \r\n 7             7 \r\n 5             5             1 \r\n'
# Three pairs typed in, in the data-entry menu.
PAIRS='1\r1\r1\r2\r3\rf\r2\r2.5\r3.9\r6.1\r'

# play NAME DIR DEADLINE KEYS [COMMAND...]: the program in DIR, keys from a
# file, the transcript kept; the verdict on ending, memory and status.
# Returns 0 when the run held up, so that the caller may check more.
play() {
  local name=$1 dir=$2 limit=$3 keys=$4 status=0
  shift 4
  printf '%b' "$keys" >"$work/keys"
  (cd "$dir" && timeout -s KILL "$limit" "$@" prlimit --as=$MEMORY "$PLINAR" <"$work/keys" >"$work/transcript" 2>&1) ||
    status=$?
  if [[ $status == 137 ]]; then
    verdict fail "$name" "did not end within $limit s"
  elif [[ $status != 0 ]]; then
    verdict fail "$name" "exit status $status"
  elif grep -aq 'Out of memory' "$work/transcript"; then
    verdict fail "$name" "ran out of memory under $((MEMORY >> 20)) MB"
  else
    return 0
  fi
  return 1
}

# intact NAME DIR: the earlier DATOS.DAT as it was, and nothing beside it.
intact() {
  local left
  if ! cmp -s <(printf '%s' "$EARLIER") "$2/DATOS.DAT"; then
    verdict fail "$1" "the earlier file changed"
  elif left=$(ls -A "$2") && [[ $left != DATOS.DAT ]]; then
    verdict fail "$1" "left beside the file: $left"
  else
    verdict ok "$1"
  fi
}

# A folder of its own for each case.
fresh() {
  rm -rf "$work/case"
  mkdir "$work/case"
  printf '%s' "$EARLIER" >"$work/case/DATOS.DAT"
}

# A small tmpfs at DIR (root only), echoing why not otherwise.
small_mount() {
  [[ $(id -u) == 0 ]] || { echo "mounting needs root"; return 1; }
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2,mode=0755" plinar-stress "$1" 2>/dev/null || { echo "no tmpfs may be mounted here"; return 1; }
  mounts+=("$1")
}

echo "=== host stress: fixed cases ==="

# Data files that are no regular file, or too large to hold.
fresh
mkfifo "$work/case/FIFO.DAT"
play "load a FIFO" "$work/case" $DEADLINE '1\r8\rFIFO\r' && verdict ok "load a FIFO"
fresh
ln -s /dev/zero "$work/case/ZERO.DAT"
play "load /dev/zero through a link" "$work/case" $DEADLINE '1\r8\rZERO\r' && verdict ok "load /dev/zero through a link"
fresh
truncate -s 2G "$work/case/HUGE.DAT"
play "load a 2 GB sparse file" "$work/case" $DEADLINE '1\r8\rHUGE\r' && verdict ok "load a 2 GB sparse file"
fresh
ln -s "$work/case/DATOS.DAT" "$work/case/LINK.DAT"
play "load through a link" "$work/case" $DEADLINE '1\r8\rLINK\r10\r5\r' && verdict ok "load through a link"

# Saving over the earlier file where it cannot be written.
if why=$(small_mount "$work/full" 8k); then
  printf '%s' "$EARLIER" >"$work/full/DATOS.DAT"
  dd if=/dev/zero of="$work/full/FILLER" bs=4096 count=1 status=none 2>/dev/null
  rm -f "$work/full/FILLER.keep"
  play "save on a full file system" "$work/full" $DEADLINE "${PAIRS}7\\rDATOS\\r" &&
    { rm -f "$work/full/FILLER"; intact "save on a full file system" "$work/full"; }
else
  verdict skip "save on a full file system" "$why"
fi
if why=$(small_mount "$work/ro" 64k); then
  printf '%s' "$EARLIER" >"$work/ro/DATOS.DAT"
  if mount -o remount,ro "$work/ro" 2>/dev/null; then
    play "save on a read-only file system" "$work/ro" $DEADLINE "${PAIRS}7\\rDATOS\\r" &&
      intact "save on a read-only file system" "$work/ro"
  else
    verdict skip "save on a read-only file system" "no remount read-only here"
  fi
else
  verdict skip "save on a read-only file system" "$why"
fi

# Printers that stop taking the listing.
fresh
mkfifo "$work/printer.fifo"
exec 3<>"$work/printer.fifo"
dd if=/dev/zero bs=4096 count=16 >&3 2>/dev/null
play "print to a pipe nobody reads" "$work/case" $PRINTER_DEADLINE "${PAIRS}9\\r10\\r5\\r" \
  env PLINAR_PRINTER="$work/printer.fifo" && verdict ok "print to a pipe nobody reads"
exec 3>&-
mkdir -p "$work/bin"
printf '#!/bin/sh\nsleep 1000 &\nwait\n' >"$work/bin/lp"
chmod +x "$work/bin/lp"
if [[ -e /dev/lp0 ]]; then
  verdict skip "a spooler that never ends" "/dev/lp0 exists here"
else
  play "a spooler that never ends" "$work/case" $PRINTER_DEADLINE "${PAIRS}9\\r10\\r5\\r" env PATH="$work/bin:$PATH" &&
    verdict ok "a spooler that never ends"
fi

# A terminal on a pseudo-terminal: the window's size as the kernel tells it
# (ROWS COLUMNS PIXEL-WIDTH PIXEL-HEIGHT); once the program has asked, what
# the terminal answers (the bytes of ANSWER-FILE), then the keys, then
# Ctrl+C and a key until the run ends. The settings as found afterwards.
on_terminal() {
  local name=$1 size=$2 answer_file=$3 keys=$4 runner deadline=$((SECONDS + DEADLINE))
  rm -f "$work/stty.before" "$work/stty.after" "$work/status" "$work/tty.keys"
  cat >"$work/inside.sh" <<EOF2
stty -g >"$work/stty.before"
perl -e 'my \$size = pack("S4", split(/ /, "$size")); ioctl(STDOUT, 0x5414, \$size) or die "TIOCSWINSZ: \$!"'
prlimit --as=$MEMORY "$PLINAR"
echo \$? >"$work/status"
stty -g >"$work/stty.after"
EOF2
  mkfifo "$work/tty.keys"
  exec 4<>"$work/tty.keys"
  script -qfec "bash $work/inside.sh" /dev/null <"$work/tty.keys" >"$work/transcript" 2>&1 &
  runner=$!
  until grep -aqF $'\e[c' "$work/transcript" 2>/dev/null || ((SECONDS >= deadline)); do sleep 0.05; done
  cat "$answer_file" >&4
  sleep 0.5
  printf '%b' "$keys" >&4
  until [[ -s $work/stty.after ]] || ((SECONDS >= deadline)); do
    printf '\003 ' >&4
    sleep 0.2
  done
  exec 4>&-
  kill -KILL "$runner" 2>/dev/null
  wait "$runner" 2>/dev/null
  if [[ ! -s $work/stty.after ]]; then
    verdict fail "$name" "did not end within $DEADLINE s"
  elif [[ $(cat "$work/status") != 0 ]]; then
    verdict fail "$name" "exit status $(cat "$work/status")"
  elif grep -aq 'Out of memory' "$work/transcript"; then
    verdict fail "$name" "ran out of memory"
  elif ! cmp -s "$work/stty.before" "$work/stty.after"; then
    verdict fail "$name" "the terminal's settings changed"
  else
    verdict ok "$name"
  fi
}
GRAPH='1\r1\r1\r2\r3\r4\rf\r2\r2\r5\r6\r8\r10\r4\r1\r \r5\r5\r'
if type -P script >/dev/null && type -P perl >/dev/null; then
  printf '\033[6;2147483647;2147483647t\033[4;-1;99999999999t\033[?63;4c' >"$work/answer"
  on_terminal "a cell answer of 2^31-1 pixels" "25 80 0 0" "$work/answer" "$GRAPH"
  printf '\033[?63;4c' >"$work/answer"
  on_terminal "a window of 65535 x 65535 pixels" "25 80 65535 65535" "$work/answer" "$GRAPH"
  on_terminal "a window of 65535 x 65535 cells" "65535 65535 65535 65535" "$work/answer" "$GRAPH"
  printf '\033_Gi=31;OK\033\\\033[6;20;10t' >"$work/answer"
  on_terminal "kitty answers without the attributes" "25 80 0 0" "$work/answer" "$GRAPH"
else
  verdict skip "hostile terminals" "no script or perl here"
fi

echo "=== host stress: random rounds for $SECONDS_FOR_RANDOM s ==="
end=$((SECONDS + SECONDS_FOR_RANDOM))
round=0
while ((SECONDS < end)); do
  round=$((round + 1))
  fresh
  # Random keys after a start that reaches the menus; the end of the keys
  # ends the run.
  head -c $((RANDOM % 4096)) /dev/urandom >"$work/random"
  printf '%b' "$PAIRS" | cat - "$work/random" >"$work/keys.random"
  play "random keys, round $round" "$work/case" $DEADLINE "$(od -An -v -tx1 "$work/keys.random" | tr -s ' \n' ' ' | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1/g')" &&
    verdict ok "random keys, round $round"
  if type -P script >/dev/null && type -P perl >/dev/null && ((round % 4 == 0)); then
    head -c $((RANDOM % 512)) /dev/urandom >"$work/answer"
    on_terminal "random terminal answers, round $round" "$((RANDOM % 100)) $((RANDOM % 300)) $RANDOM $RANDOM" \
      "$work/answer" "$GRAPH"
  fi
done

echo "host stress: $passed held up, $failed failed, $skipped skipped"
((failed == 0))
