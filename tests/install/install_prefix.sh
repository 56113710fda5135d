#!/usr/bin/env bash
# `cmake --install` into an empty prefix: the program and its manual pages,
# English and Spanish, where GNUInstallDirs puts them, and the installed
# program runs a session.
#
#   install_prefix.sh BUILD-DIR SOURCE-MANUAL SOURCE-SPANISH-MANUAL
set -euo pipefail
usage="usage: install_prefix.sh BUILD-DIR SOURCE-MANUAL SOURCE-SPANISH-MANUAL"
build=${1:?$usage}
manual=${2:?$usage}
spanish=${3:?$usage}
fail() { echo "install_prefix.sh: $*" >&2; exit 1; }
prefix=$(mktemp -d "${TMPDIR:-/tmp}/plinar-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
installed=$(cd "$prefix" && find . -type f | sort)
expected=$'./bin/plinar\n./share/man/es/man1/plinar.1\n./share/man/man1/plinar.1'
[[ $installed == "$expected" ]] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"
[[ -x $prefix/bin/plinar ]] || fail "bin/plinar is not executable"
cmp -s "$manual" "$prefix/share/man/man1/plinar.1" || fail "the installed manual page differs from $manual"
cmp -s "$spanish" "$prefix/share/man/es/man1/plinar.1" || fail "the installed Spanish manual page differs from $spanish"
MANWIDTH=80 man -l "$prefix/share/man/man1/plinar.1" | grep -q '^EXIT STATUS$' || fail "man cannot show the installed page"
# man picks the page by the locale: the Spanish one under a Spanish locale,
# made here in the scratch folder, since the machine may have none.
mkdir "$prefix/locales"
localedef -i es_ES -f UTF-8 "$prefix/locales/es_ES.UTF-8" >/dev/null 2>&1 ||
  fail "localedef cannot make es_ES.UTF-8 (Debian: locales)"
MANWIDTH=80 LOCPATH="$prefix/locales" LANG=es_ES.UTF-8 LC_ALL= LANGUAGE= MANPATH="$prefix/share/man" man plinar 2>/dev/null |
  grep -q '^ESTADO DE SALIDA$' || fail "man plinar under LANG=es_ES.UTF-8 does not show the Spanish page"
MANWIDTH=80 LANG=C.UTF-8 LC_ALL= LANGUAGE= MANPATH="$prefix/share/man" man plinar 2>/dev/null | grep -q '^EXIT STATUS$' ||
  fail "man plinar under LANG=C.UTF-8 does not show the English page"

# The installed program, from another directory, to the farewell.
transcript=$(cd "$prefix" && printf '5\r' | ./bin/plinar)
grep -q 'Fin del programa, que tenga un buen día.' <<<"$transcript" || fail "the installed program did not run to its end"
echo "install_prefix.sh: program and manual page installed under a fresh prefix"
