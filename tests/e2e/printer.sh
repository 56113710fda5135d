#!/usr/bin/env bash
# The printer listing of the real program, with keys on standard input: to a
# file named by PLINAR_PRINTER, to the print spooler (a stand-in "lp" on PATH
# that keeps its arguments and its input, or one that fails), and with no
# printer at all. A failure ends the run with its report and nothing of the
# spooler's messages on the screen.
#
#   printer.sh PATH-TO-PLINAR CASE
set -euo pipefail

source "$(dirname "$0")/redirected_lib.sh"
unset PLINAR_PRINTER
trap 'rm -rf "$work"' EXIT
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
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "PASS: printer $CASE"
