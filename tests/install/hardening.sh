#!/usr/bin/env bash
# The program as built is hardened: a position-independent executable (a
# static one has no program interpreter), its relocations read-only and
# bound at once, and the program's own code built with the stack protector
# and the C library's checked calls, which its archives call on.
#
#   hardening.sh PROGRAM static|dynamic ARCHIVE...
set -euo pipefail

program=${1:?usage: $0 PROGRAM static|dynamic ARCHIVE...}
linking=${2:?usage: $0 PROGRAM static|dynamic ARCHIVE...}
shift 2
fail() {
  echo "FAIL: $program: $*" >&2
  exit 1
}

headers=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
# A position-independent executable is a shared object that the linker
# marked PIE (not every linker gives a static one a PHDR segment).
grep -q '^Elf file type is DYN' <<<"$headers" && grep -qE '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" ||
  fail "not a position-independent executable"
if [[ $linking == static ]] && grep -qE '^ +INTERP ' <<<"$headers"; then
  fail "a program interpreter: not a static position-independent executable"
fi
grep -qE '^ +GNU_RELRO ' <<<"$headers" || fail "no read-only relocations"
grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
  fail "relocations not bound at once"

# Linked statically, the C library brings its own calls of both: the
# program's own objects must call them.
called=$(nm -u "$@" | awk '$1 == "U" { print $2 }' | sort -u)
grep -qx '__stack_chk_fail' <<<"$called" || fail "its own code has no stack protector"
grep -qE '^__[a-z0-9_]+_chk$' <<<"$called" || fail "its own code calls none of the C library's checked functions"
echo "PASS: $program is hardened"
