#!/usr/bin/env bash
# A program that drives this one through pipes: it writes an answer only once
# it has read the prompt. Each prompt must reach it before the program waits
# for the answer, or both wait for ever.
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  echo "--- read so far (form feeds as <FF>) ---" >&2
  printf '%s\n' "${seen//$'\f'/<FF>}" >&2
  exit 1
}

coproc RUN { exec "$PLINAR"; }
# Bash forgets the coprocess's descriptors once it ends: keep copies.
exec 5<&"${RUN[0]}" 6>&"${RUN[1]}"
pid=$RUN_PID
seen=""
# expect TEXT: reads the transcript until it ends with the text.
expect() {
  local c
  while [[ $seen != *"$1" ]]; do
    IFS= read -r -d '' -n 1 -t 10 c <&5 || fail "no \"$1\" within 10 s"
    seen+=${c:-$'\n'}
  done
}
answer() { printf '%s\r' "$1" >&6; }

prompt="                Elija opción : "
expect "$prompt"
answer 1
expect "10)Menú Principal"$'\n\n'"$prompt"
answer 1
expect $'\n'"? "
for x in 1 2 3; do
  answer "$x"
  expect "$x"$'\n'"? "
done
answer f
expect "$prompt"
answer 10
expect "5) Fin"$'\n\n'"$prompt"
answer 5
expect "Fin del programa, que tenga un buen día."
wait "$pid" || fail "exit status $?, not 0"
echo "PASS: driven through pipes"
