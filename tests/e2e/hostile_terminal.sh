#!/usr/bin/env bash
# A terminal that misreports its size, on a real pseudo-terminal: a window
# the kernel says is 65535 x 65535 pixels, or a cell-size answer of
# 2147483647 x 2147483647 pixels. The program shows the graph as a Sixel
# picture no larger than a real screen, within a memory bound set by
# prlimit, goes on to its farewell, and leaves the terminal as it found it.
#
#   hostile_terminal.sh PATH-TO-PLINAR window-pixels|cell-answer
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR CASE}
CASE=${2:?usage: $0 PATH-TO-PLINAR CASE}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/picture.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm
unset PLINAR_GRAPHICS
# The program's address space: a picture of 65535 x 65535 pixels needs 4 GB.
MEMORY=$((1024 * 1024 * 1024))

for tool in script perl prlimit; do
  type -P "$tool" >/dev/null || { echo "SKIP: no $tool here"; exit 77; }
done
case $CASE in
  window-pixels) PIXELS="65535, 65535" ANSWER='' ;;
  cell-answer) PIXELS="0, 0" ANSWER='\033[6;2147483647;2147483647t' ;;
  *) echo "unknown case $CASE" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-hostile.XXXXXX")
runner=
cleanup() {
  [[ -z $runner ]] || kill "$runner" 2>/dev/null || true
  exec 3>&-
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/out ]] && { echo "--- the terminal's last bytes ---" >&2; tail -c 600 "$work/out" | od -c | tail -n 12 >&2; }
  exit 1
}

source "$HERE/wait_until.sh"
wrote() { grep -aqF -- "$1" "$work/out" 2>/dev/null; }

# In the pseudo-terminal: the settings kept before and after, the window's
# size set as the kernel will tell it, the program within the memory bound.
cat >"$work/inside.sh" <<EOF2
stty -g >"$work/stty.before"
perl -e 'my \$size = pack("S4", 25, 80, $PIXELS); ioctl(STDOUT, 0x5414, \$size) or die "TIOCSWINSZ: \$!"'
prlimit --as=$MEMORY "$PLINAR"
echo \$? >"$work/status"
stty -g >"$work/stty.after"
EOF2
mkfifo "$work/keys"
exec 3<>"$work/keys"
script -qfec "bash $work/inside.sh" /dev/null <"$work/keys" >"$work/out" 2>&1 &
runner=$!

# The terminal's answers to the questions: the cell size (or nothing), and
# the device attributes of a VT340 with Sixel graphics.
wait_until "the questions to the terminal" wrote $'\e[c'
printf "$ANSWER"'\033[?63;1;2;4;6c' >&3
wait_until "the main menu" wrote "Elija opción"
printf '%b' "$GRAPH_KEYS" >&3
wait_until "the Sixel picture" wrote $'\eP0;1;0q'
# A key takes the picture off; the regression menu, the main menu, the end.
printf ' \r' >&3
wait_until "the regression menu again" wrote "Elija opción"
printf '5\r5\r' >&3
wait_until "the run to end" test -s "$work/status"
[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status"), not 0"
wrote "Fin del programa" || fail "the run did not reach the farewell"
wait_until "the terminal's settings after the run" test -s "$work/stty.after"
cmp -s "$work/stty.before" "$work/stty.after" ||
  fail "terminal settings changed: before $(cat "$work/stty.before"), after $(cat "$work/stty.after")"
# The Sixel image's raster attributes: no larger than the largest screen.
raster=$(grep -aoE $'\eP0;1;0q"1;1;[0-9]+;[0-9]+' "$work/out" | head -n1 | sed 's/.*"1;1;//')
[[ -n $raster ]] || fail "the Sixel image states no size"
width=${raster%;*} height=${raster#*;}
((width <= 7680 && height <= 4320)) || fail "a Sixel image of $width x $height pixels"
echo "PASS: hostile terminal $CASE ($width x $height pixels)"
