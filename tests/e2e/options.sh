#!/usr/bin/env bash
# --help and --version: their text on standard output and exit status 0,
# before the terminal is touched; every other argument is ignored and the
# program starts as usual.
#
#   options.sh PATH-TO-PLINAR VERSION
source "$(dirname "$0")/lib.sh"
VERSION=${2:?usage: $0 PATH-TO-PLINAR VERSION}

# run ARGUMENT...: the program with its output in $out, standard error in
# $err, the exit status in $status; the input is empty.
run() {
  status=0
  timeout 30 "$PLINAR" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
  out=$(cat "$E2E_DIR/out")
  err=$(cat "$E2E_DIR/err")
}

for args in "--version" "extra --version" "--version --help"; do
  # shellcheck disable=SC2086
  run $args
  [[ $status == 0 && -z $err ]] || fail "plinar $args: exit status $status, standard error \"$err\""
  [[ $(sed -n 1p <<<"$out") == "plinar $VERSION" ]] || fail "plinar $args: first line \"$(sed -n 1p <<<"$out")\", not \"plinar $VERSION\""
  [[ $(sed -n 2p <<<"$out") == "Copyright (c) 2026 The PLINAR developers. MIT licence"* ]] ||
    fail "plinar $args: no licence line: $out"
  [[ $(wc -l <<<"$out") == 2 ]] || fail "plinar $args: more than the version and the licence: $out"
done

for args in "--help" "-x --help" "--help --version"; do
  # shellcheck disable=SC2086
  run $args
  [[ $status == 0 && -z $err ]] || fail "plinar $args: exit status $status, standard error \"$err\""
  [[ $(sed -n 1p <<<"$out") == "Usage: plinar [--help | --version]" ]] || fail "plinar $args: no usage line: $out"
  for word in "no other options or arguments" LC_ALL TERM PLINAR_GRAPHICS PLINAR_GRAPH_FILES PLINAR_PRINTER "man plinar"; do
    grep -qF -- "$word" <<<"$out" || fail "plinar $args: the help does not mention \"$word\""
  done
  long=$(awk 'length > 79' <<<"$out")
  [[ -z $long ]] || fail "plinar $args: lines too long for an 80-column terminal: $long"
done

# A text that cannot be written is an error.
status=0
"$PLINAR" --version >/dev/full 2>"$E2E_DIR/err" || status=$?
[[ $status == 1 ]] || fail "--version into a full device: exit status $status, not 1"
grep -q 'cannot write' "$E2E_DIR/err" || fail "--version into a full device: no message on standard error"

# Any other argument: the run as always.
transcript=$(printf '5\r' | timeout 30 "$PLINAR" -h --verbose file.dat)
grep -qF 'Fin del programa, que tenga un buen día.' <<<"$transcript" || fail "other arguments did not leave the run as always"

# On a terminal: the help is written as plain text where the cursor was, and
# the terminal is left as found (no probe, no raw mode, no screen of the run).
start_program "$PLINAR" --help
wait_for "The manual: man plinar"
wait_for_end
check_clean_end
row_is 1 "Usage: plinar [--help | --version]" || fail "the help does not start on the first row"
screen_has "Elija opción" && fail "the run started"
pass "--help and --version"
