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
SCRIPTS=$HERE/../../scripts
export LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-node-transcripts.XXXXXX")
trap 'rm -rf "$work"' EXIT

for case in first-fit-cr first-fit-lf first-fit-crlf fatal-error end-of-input; do
  bash "$HERE/../e2e/redirected.sh" "$NODE" "$case" >"$work/redirected.log" 2>&1 ||
    { cat "$work/redirected.log"; echo "FAIL: the committed transcript '$case' under node"; exit 1; }
done
echo "node: the committed transcripts of the 5 redirected cases are the program's"

"$SCRIPTS/random-sessions" "$SEED" "$COUNT" "$work/keys"
"$SCRIPTS/compare-transcripts" --keep "$work/native" "$NATIVE" "$NODE" "$work"/keys/*.keys ||
  { echo "FAIL: sessions of seed $SEED differ between the native program and node"; exit 1; }
fits=$(grep -l "Coeficiente C( 0 )=" "$work"/native/*/transcript | wc -l)
pictures=$(grep -l $'\u2800' "$work"/native/*/transcript | wc -l)
saved=$(find "$work/native" -mindepth 2 -type f ! -name transcript | wc -l)
echo "node: $COUNT random sessions equal to the native program's, byte for byte ($fits with a report, $pictures with a graph, $saved files saved)"
((fits > COUNT / 5 && pictures > COUNT / 5)) || { echo "FAIL: too few sessions reached the report or the graph"; exit 1; }
