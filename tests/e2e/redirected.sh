#!/usr/bin/env bash
# The program driven by a script: keys on standard input, the transcript on
# standard output (a form feed at every screen clear, a line feed at every
# move to the next row, a typed line as its final text). Exit status 0.
#
#   redirected.sh PATH-TO-PLINAR first-fit-cr|first-fit-lf|first-fit-crlf|fatal-error|end-of-input
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR CASE}
CASE=${2:?usage: $0 PATH-TO-PLINAR CASE}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
HERE=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$HERE/pair_keys.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-redirected.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  if [[ -f $work/transcript ]]; then
    echo "--- transcript (form feeds as <FF>, '|' marks the line ends) ---" >&2
    sed 's/\f/<FF>/g; s/$/|/' "$work/transcript" >&2
  fi
  exit 1
}

# play KEYS: runs the program on the keys; the transcript in $work/transcript,
# the exit status in $status. A run that does not end is stopped after 30 s.
play() {
  printf '%b' "$1" >"$work/keys"
  status=0
  timeout 30 "$PLINAR" <"$work/keys" >"$work/transcript" 2>"$work/stderr" || status=$?
  [[ $status != 124 ]] || fail "the run did not end within 30 s"
  [[ $status == 0 ]] || fail "exit status $status, not 0"
  [[ ! -s $work/stderr ]] || fail "the run wrote to standard error: $(cat "$work/stderr")"
}

# expected FILE: the committed transcript with the four credit lines of the
# program's first screen in place of each @CREDITS@, written to $work/expected.
# The credit lines are the program's own wording; only their number and
# length are fixed: four lines, each shorter than 80 characters.
expected() {
  local first
  first=$(sed -n '1{s/^\f*//;p;q}' "$work/transcript")
  { printf '%s\n' "$first"; sed -n '2,4p' "$work/transcript"; } >"$work/credits"
  local line n=0
  while IFS= read -r line; do
    n=$((n + 1))
    [[ -n $line ]] || fail "credit line $n is empty"
    ((${#line} < 80)) || fail "credit line $n is ${#line} characters long, not shorter than 80"
    [[ $line != *$'\f'* ]] || fail "credit line $n holds a screen clear"
  done <"$work/credits"
  ((n == 4)) || fail "the transcript does not start with four credit lines"
  awk 'NR == FNR { c = (FNR == 1 ? $0 : c "\n" $0); next }
       /@CREDITS@$/ { sub(/@CREDITS@$/, ""); print $0 c; next }
       { print }' "$work/credits" "$1" >"$work/expected"
}

compare() {
  if ! cmp -s "$work/expected" "$work/transcript"; then
    echo "--- differences, expected (-) and transcript (+), form feeds as <FF> ---" >&2
    diff -u <(sed 's/\f/<FF>/g' "$work/expected") <(sed 's/\f/<FF>/g' "$work/transcript") >&2 || true
    fail "$1: the transcript differs from the expected one"
  fi
}

first_fit_keys() {  # ENTER: the bytes of one Enter
  local e=$1
  # The key that ends the wait after the report is a blank.
  printf '%s' "$(pair_keys "1 2 3 4" "2 3 5 4" "$e")10${e}4${e}2${e} 5${e}5${e}"
}

case $CASE in
  first-fit-cr | first-fit-lf | first-fit-crlf)
    case $CASE in
      *-crlf) enter='\r\n' ;;
      *-lf) enter='\n' ;;
      *) enter='\r' ;;
    esac
    play "$(first_fit_keys "$enter")"
    expected "$HERE/expected/first_fit.txt"
    compare "first fit, Enter as $enter"
    ;;
  fatal-error)
    # -1 at the main menu: the report line, and no key prompt when redirected.
    play '-1\r'
    grep -q 'Hit any key' "$work/transcript" && fail "the key prompt appeared although input and output are redirected"
    report=$(grep -a '^Illegal function call' "$work/transcript" || true)
    [[ $report =~ ^Illegal\ function\ call\ in\ module\ PLINAR\ \ \ at\ address\ [0-9A-F]{4}:[0-9A-F]{4}$ ]] ||
      fail "no line \"Illegal function call in module PLINAR   at address NNNN:NNNN\""
    sed -E -i 's/^(Illegal function call in module PLINAR   at address )[0-9A-F]{4}:[0-9A-F]{4}$/\1@ADDRESS@/' "$work/transcript"
    expected "$HERE/expected/fatal_error.txt"
    compare "fatal error"
    ;;
  end-of-input)
    # The input ends at the data-entry menu's prompt: the run ends as after
    # Ctrl+C, with "*Break*" and no key prompt.
    play '1\r'
    grep -q '10)Menú Principal' "$work/transcript" || fail "the data-entry menu was not shown"
    last=$(grep -av '^$' "$work/transcript" | tail -n 1)
    [[ $last == *'*Break*'* ]] || fail "the last line \"$last\" does not show \"*Break*\""
    [[ $(grep -ac '\*Break\*' "$work/transcript") == 1 ]] || fail "\"*Break*\" should appear once"
    grep -q 'Hit any key' "$work/transcript" && fail "the key prompt appeared although input and output are redirected"
    tail -c 1 "$work/transcript" | od -An -c | grep -q '\\n' || fail "the transcript does not end with a line end"
    ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "PASS: redirected $CASE"
