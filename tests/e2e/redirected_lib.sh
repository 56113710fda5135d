# Helpers of the end-to-end tests that run the real program with keys on
# standard input and the transcript on standard output.
#
# Source it from a test script whose first argument is the path of the
# program and second the case. It sets PLINAR (absolute) and CASE, and makes
# the scratch folder $work; the script's own EXIT trap removes it.

PLINAR=${1:?usage: $0 PATH-TO-PLINAR CASE}
CASE=${2:?usage: $0 PATH-TO-PLINAR CASE}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/pair_keys.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-$(basename "$0" .sh).XXXXXX")

fail() {
  echo "FAIL: $*" >&2
  if [[ -f $work/transcript ]]; then
    echo "--- transcript, its end (form feeds as <FF>) ---" >&2
    sed 's/\f/<FF>/g' "$work/transcript" | tail -n 30 >&2
  fi
  exit 1
}

# play KEYS [COMMAND...]: runs the program in the current directory (through
# COMMAND, when given, e.g. env VARIABLE=VALUE) on the keys; the transcript in
# $work/transcript. The run must end within PLAY_SECONDS (30 unless set), with
# status 0 and nothing on standard error.
play() {
  printf '%b' "$1" >"$work/keys"
  shift
  local status=0
  timeout "${PLAY_SECONDS:-30}" "$@" "$PLINAR" <"$work/keys" >"$work/transcript" 2>"$work/stderr" || status=$?
  [[ $status != 124 ]] || fail "the run did not end within ${PLAY_SECONDS:-30} s"
  [[ $status == 0 ]] || fail "exit status $status, not 0"
  [[ ! -s $work/stderr ]] || fail "the run wrote to standard error: $(cat "$work/stderr")"
}

# report MESSAGE: the run ended with the report line of that message.
report() {
  grep -aqE "^$1 in module PLINAR   at address [0-9A-F]{4}:[0-9A-F]{4}\$" "$work/transcript" ||
    fail "no report line \"$1 in module PLINAR   at address NNNN:NNNN\""
  ! grep -aq 'Fin del programa' "$work/transcript" || fail "the run went on after the report"
}
