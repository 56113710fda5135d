#!/usr/bin/env bash
# The program of the page under node against the native program, both with
# input and output redirected: the committed transcripts (the redirected
# end-to-end cases), then COUNT random sessions whose transcripts, and the
# data files they save, must be the native program's byte for byte.
#
#   node_transcripts.sh PATH-TO-NATIVE-PLINAR PATH-TO-PLINAR-NODE [COUNT [SEED]]
set -euo pipefail

NATIVE=$(realpath "${1:?usage: $0 NATIVE NODE [COUNT [SEED]]}")
NODE=$(realpath "${2:?usage: $0 NATIVE NODE [COUNT [SEED]]}")
COUNT=${3:-200}
SEED=${4:-16}
HERE=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-node-transcripts.XXXXXX")
trap 'rm -rf "$work"' EXIT

for case in first-fit-cr first-fit-lf first-fit-crlf fatal-error end-of-input; do
  bash "$HERE/../e2e/redirected.sh" "$NODE" "$case" >"$work/redirected.log" 2>&1 ||
    { cat "$work/redirected.log"; echo "FAIL: the committed transcript '$case' under node"; exit 1; }
done
echo "node: the committed transcripts of the 5 redirected cases are the program's"

python3 "$HERE/random_sessions.py" "$SEED" "$COUNT" "$work/keys"
# run PROGRAM KEYS FOLDER: the session in a folder of its own.
run() {
  mkdir -p "$3"
  (cd "$3" && timeout 60 "$1" <"$2" >transcript 2>stderr) || { echo "FAIL: $1 on $2: exit status $?"; exit 1; }
  [[ ! -s $3/stderr ]] || { echo "FAIL: $1 on $2 wrote to standard error: $(cat "$3/stderr")"; exit 1; }
}
fits=0 pictures=0
for ((i = 0; i < COUNT; i++)); do
  keys=$work/keys/session-$i.keys
  run "$NATIVE" "$keys" "$work/native/$i"
  run "$NODE" "$keys" "$work/node/$i"
  if ! diff -r "$work/native/$i" "$work/node/$i" >"$work/diff" 2>&1; then
    echo "FAIL: session $i (seed $SEED) differs between the native program and node; its keys:"
    cat -A "$keys" | head -c 2000; echo
    cmp "$work/native/$i/transcript" "$work/node/$i/transcript" || true
    head -n 40 "$work/diff"
    exit 1
  fi
  grep -q "Coeficiente C( 0 )=" "$work/native/$i/transcript" && fits=$((fits + 1))
  grep -q $'\u2800' "$work/native/$i/transcript" && pictures=$((pictures + 1))
done
echo "node: $COUNT random sessions equal to the native program's, byte for byte ($fits with a report, $pictures with a graph)"
((fits > COUNT / 5 && pictures > COUNT / 5)) || { echo "FAIL: too few sessions reached the report or the graph"; exit 1; }
