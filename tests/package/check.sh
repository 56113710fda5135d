#!/usr/bin/env bash
# The built Debian package, as a user gets it: lintian finds no error and no
# warning, it holds exactly the program, its manual pages (English and
# Spanish), the README, the copyright, the
# changelog and the lintian overrides, and the program unpacked from it runs
# the first fit with the transcript committed for it.
#
#   check.sh PACKAGE-DIR (where scripts/build-package wrote the package)
set -euo pipefail
dir=${1:?usage: check.sh PACKAGE-DIR}
dir=$(cd "$dir" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: package: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$dir/plinar_${version}_$arch.deb
changes=$dir/plinar_${version}_$arch.changes
[[ -f $deb && -f $changes ]] || fail "no $deb and $changes: build the package first (make deb)"

# The source and the binary packages; overrides only for what they name.
lintian --fail-on error,warning --tag-display-limit 0 "$changes" ||
  fail "lintian reports errors or warnings on $changes"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(printf '%s\n' ./usr/bin/plinar ./usr/share/doc/plinar/README.md.gz ./usr/share/doc/plinar/changelog.Debian.gz \
  ./usr/share/doc/plinar/copyright ./usr/share/lintian/overrides/plinar ./usr/share/man/es/man1/plinar.1.gz \
  ./usr/share/man/man1/plinar.1.gz | sort)
[[ $listed == "$expected" ]] || fail "the package holds"$'\n'"$listed"$'\n'"and not exactly"$'\n'"$expected"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/plinar-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
[[ $("$scratch/root/usr/bin/plinar" --version | head -n 1) == "plinar ${version%-*}" ]] ||
  fail "the unpacked program does not say it is plinar ${version%-*}"
bash "$top/tests/e2e/redirected.sh" "$scratch/root/usr/bin/plinar" first-fit-cr ||
  fail "the unpacked program's first fit differs from the committed transcript"
echo "PASS: package $deb"
