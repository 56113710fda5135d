#!/usr/bin/env bash
# `cmake --install` into an empty prefix: the program and its manual page,
# where GNUInstallDirs puts them, and the installed program runs a session.
#
#   install_prefix.sh BUILD-DIR SOURCE-MANUAL
set -euo pipefail
build=${1:?usage: install_prefix.sh BUILD-DIR SOURCE-MANUAL}
manual=${2:?usage: install_prefix.sh BUILD-DIR SOURCE-MANUAL}
fail() { echo "install_prefix.sh: $*" >&2; exit 1; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/plinar-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
installed=$(cd "$prefix" && find . -type f | sort)
expected=$'./bin/plinar\n./share/man/man1/plinar.1'
[[ $installed == "$expected" ]] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"
[[ -x $prefix/bin/plinar ]] || fail "bin/plinar is not executable"
cmp -s "$manual" "$prefix/share/man/man1/plinar.1" || fail "the installed manual page differs from $manual"
MANWIDTH=80 man -l "$prefix/share/man/man1/plinar.1" | grep -q '^EXIT STATUS$' || fail "man cannot show the installed page"

# The installed program, from another directory, to the farewell.
transcript=$(cd "$prefix" && printf '5\r' | ./bin/plinar)
grep -q 'Fin del programa, que tenga un buen día.' <<<"$transcript" || fail "the installed program did not run to its end"
echo "install_prefix.sh: program and manual page installed under a fresh prefix"
