#!/usr/bin/env bash
# The one version of the build is the version the manual pages name and the
# version of the newest entry of the package's changelog.
#
#   version.sh SOURCE-DIR VERSION
set -euo pipefail
top=${1:?usage: version.sh SOURCE-DIR VERSION}
version=${2:?usage: version.sh SOURCE-DIR VERSION}
fail() { echo "version.sh: $*" >&2; exit 1; }

for manual in doc/plinar.1 doc/plinar.es.1; do
  page=$(sed -n 's/^\.TH PLINAR 1 [^ ]* "plinar \([^"]*\)".*/\1/p' "$top/$manual")
  [[ $page == "$version" ]] || fail "$manual names version \"$page\", the build is $version"
done
package=$(sed -n '1s/^plinar (\([^)]*\)).*/\1/p' "$top/debian/changelog")
[[ ${package%-*} == "$version" ]] || fail "debian/changelog's newest entry is \"$package\", the build is $version"
echo "version.sh: the program, the manual page and the package are all $version"
