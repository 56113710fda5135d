#!/usr/bin/env bash
# The printer listing of the real program, with keys on standard input: to a
# file named by PLINAR_PRINTER, to the print spooler (a stand-in "lp" on PATH
# that keeps its arguments and its input, or one that fails), and with no
# printer at all. A failure ends the run with its report and nothing of the
# spooler's messages on the screen. A printer that stops taking the listing
# (a spooler that never ends, a pipe whose reader stops reading) ends the run
# with "Device timeout" after 30 s, and nothing the spooler started is left
# running; one that ends leaving a helper behind holding its output is done
# when it ends.
#
#   printer.sh PATH-TO-PLINAR CASE
set -euo pipefail

source "$(dirname "$0")/redirected_lib.sh"
unset PLINAR_PRINTER
# Whatever a stand-in started and noted in $work/pids is ended at the end.
trap '{ kill -9 $(cat "$work/pids" 2>/dev/null) || true; } 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/dir" "$work/bin"
cd "$work/dir"

# A stand-in for the spooler's command on PATH: keeps its arguments and its
# input, says MESSAGE on both outputs and ends with STATUS.
stand_in() {
  cat >"$work/bin/lp" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/arguments"
cat >>"$work/jobs"
echo job >>"$work/count"
echo '$1'
echo '$1' >&2
exit $2
EOF
  chmod +x "$work/bin/lp"
}

# A stand-in that starts a helper and waits for it for ever; both note their
# process ids in $work/pids.
never_ending() {
  cat >"$work/bin/lp" <<EOF
#!/bin/sh
echo \$\$ >>"$work/pids"
sleep 1000 &
echo \$! >>"$work/pids"
wait
EOF
  chmod +x "$work/bin/lp"
}

# Every process noted in $work/pids has ended (a killed one ends a moment
# later), and there were COUNT of them.
check_all_ended() {
  local pid deadline=$((SECONDS + 10))
  [[ $(wc -l <"$work/pids") == "$1" ]] || fail "not $1 processes noted: $(cat "$work/pids")"
  for pid in $(cat "$work/pids"); do
    while [[ -e /proc/$pid && $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) != Z ]]; do
      ((SECONDS < deadline)) || fail "process $pid of the print job still runs"
      sleep 0.05
    done
  done
}

no_port_device() {
  if [[ -e /dev/lp0 ]]; then
    echo "SKIP: /dev/lp0 exists here, so the spooler is not used"
    exit 77
  fi
}

# The pairs (1, 2.5), (2, -3.9), (3, 1e20), printed twice, then the farewell.
KEYS="$(pair_keys "1 2 3" "2.5 -3.9 1e20")"'9\r9\r10\r5\r'
printf 'Dato          X             Y\r\n 1             1             2.5 \r\n 2             2            -3.9 \r\n 3             3             1D+20 \r\n' \
  >"$work/listing"

case $CASE in
  file)
    printf 'before\n' >"$work/printer.txt"
    play "$KEYS" env PLINAR_PRINTER="$work/printer.txt"
    { printf 'before\n'; cat "$work/listing" "$work/listing"; } >"$work/expected"
    cmp -s "$work/expected" "$work/printer.txt" ||
      fail "the printer file differs: $(diff <(od -c "$work/expected") <(od -c "$work/printer.txt"))"
    grep -aq 'Fin del programa' "$work/transcript" || fail "the run did not reach the farewell"
    ! grep -aq 'Dato' "$work/transcript" || fail "the listing appeared on the screen"
    ;;
  spooler)
    no_port_device
    stand_in "request id is PLINAR-1 (1 file(s))" 0
    play "$KEYS" env PATH="$work/bin:$PATH"
    cat "$work/listing" "$work/listing" >"$work/expected"
    cmp -s "$work/expected" "$work/jobs" || fail "the jobs differ: $(diff <(od -c "$work/expected") <(od -c "$work/jobs"))"
    [[ $(cat "$work/count") == $'job\njob' ]] || fail "not one job a listing: $(cat "$work/count")"
    [[ $(cat "$work/arguments") == $'-s\n-t\nPLINAR\n-s\n-t\nPLINAR' ]] ||
      fail "the arguments were: $(cat "$work/arguments")"
    ! grep -aq 'request id' "$work/transcript" || fail "the spooler's message reached the screen"
    grep -aq 'Fin del programa' "$work/transcript" || fail "the run did not reach the farewell"
    ;;
  spooler-no-destination)
    no_port_device
    stand_in "lp: Error - no default destination available." 1
    play "$KEYS" env PATH="$work/bin:$PATH"
    report "Device unavailable"
    ! grep -aq 'destination' "$work/transcript" || fail "the spooler's message reached the screen"
    ;;
  spooler-fails)
    no_port_device
    stand_in "lp: Error - scheduler not responding." 1
    play "$KEYS" env PATH="$work/bin:$PATH"
    report "Device I/O error"
    ;;
  no-printer)
    no_port_device
    play "$KEYS" env PATH="$work/bin"
    report "Device unavailable"
    ;;
  missing-directory)
    play "$KEYS" env PLINAR_PRINTER="$work/none/printer.txt"
    report "Device unavailable"
    ;;
  out-of-paper)
    [[ -e /dev/full ]] || { echo "SKIP: no /dev/full here"; exit 77; }
    play "$KEYS" env PLINAR_PRINTER=/dev/full
    report "Out of paper"
    ;;
  spooler-never-ends)
    no_port_device
    never_ending
    PLAY_SECONDS=60 play "$KEYS" env PATH="$work/bin:$PATH"
    report "Device timeout"
    check_all_ended 2
    ;;
  spooler-leaves-helper)
    no_port_device
    cat >"$work/bin/lp" <<EOF
#!/bin/sh
cat >>"$work/jobs"
sleep 1000 &
echo \$! >>"$work/pids"
echo 'request id is PLINAR-1 (1 file(s))'
EOF
    chmod +x "$work/bin/lp"
    play "$KEYS" env PATH="$work/bin:$PATH"
    cat "$work/listing" "$work/listing" >"$work/expected"
    cmp -s "$work/expected" "$work/jobs" || fail "the jobs differ: $(diff <(od -c "$work/expected") <(od -c "$work/jobs"))"
    grep -aq 'Fin del programa' "$work/transcript" || fail "the run did not reach the farewell"
    ;;
  pipe-reader-stops)
    # The pipe is full, and its reader (this shell) reads no more.
    mkfifo "$work/printer.fifo"
    exec 3<>"$work/printer.fifo"
    dd if=/dev/zero bs=4096 count=16 >&3 2>/dev/null
    PLAY_SECONDS=60 play "$KEYS" env PLINAR_PRINTER="$work/printer.fifo"
    report "Device timeout"
    exec 3>&-
    ;;
  spooler-interrupted)
    # Keys from a file: Ctrl+C at the terminal is SIGINT, which ends the run
    # at once, and the job with it.
    no_port_device
    never_ending
    printf '%b' "$KEYS" >"$work/keys"
    PATH="$work/bin:$PATH" "$PLINAR" <"$work/keys" >"$work/transcript" 2>"$work/stderr" &
    run=$!
    deadline=$((SECONDS + 20))
    until [[ -f $work/pids && $(wc -l <"$work/pids") == 2 ]]; do
      ((SECONDS < deadline)) || { kill -9 "$run"; fail "the print job did not start"; }
      sleep 0.05
    done
    kill -INT "$run"
    status=0
    wait "$run" || status=$?
    [[ $status == 0 ]] || fail "exit status $status, not 0"
    ! grep -aq 'Fin del programa' "$work/transcript" || fail "the run went on after the interrupt"
    check_all_ended 2
    ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "PASS: printer $CASE"
