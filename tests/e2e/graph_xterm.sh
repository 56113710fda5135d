#!/usr/bin/env bash
# The graph in a real Sixel terminal: xterm as a VT340 on a virtual X server,
# of 80 x 25 cells or of the size the second argument names. The program asks
# the terminal at start-up, learns that it speaks Sixel and shows "1)
# Gráfica" as a Sixel image over the 80 x 25 text area, or, on a window too
# small, shrunk to fit above the notice on its last row. A screenshot of the
# window must be lit where the picture is lit (the picture taken from a
# redirected run of the same keys) and dark where it is dark.
# The program runs under an interactive shell: Ctrl+Z with the picture up
# stops it with the picture taken off and the terminal as it was found, and
# fg draws the image again. After a key the regression menu is back, and the
# run ends cleanly.
set -euo pipefail

PLINAR=${1:?usage: $0 PATH-TO-PLINAR [COLUMNSxROWS]}
GEOMETRY=${2:-80x25}
COLUMNS=${GEOMETRY%x*} ROWS=${GEOMETRY#*x}
PLINAR=$(cd "$(dirname "$PLINAR")" && pwd)/$(basename "$PLINAR")
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/picture.sh"
source "$HERE/process.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset PLINAR_GRAPHICS
BORDER=2  # xterm's inner border, in pixels

work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-e2e-xterm.XXXXXX")
pids=()
# A failed run keeps its scratch folder, and with it the last screenshot:
# each run has a folder of its own, so two runs never overwrite each other's.
keep_work=0
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  ((keep_work)) || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work/xvfb.log" "$work/xterm.log"; do
    [[ -s $log ]] && { echo "--- $(basename "$log") ---"; cat "$log"; } >&2
  done
  if [[ -f $work/shot.png ]]; then
    keep_work=1
    echo "the last screenshot is kept as $work/shot.png" >&2
  fi
  exit 1
}

# A screenshot a look is slow: look five times a second.
WAIT_POLL=0.2
source "$HERE/wait_until.sh"

# The picture the program draws for these keys, from a redirected run.
printf '%b' "$GRAPH_KEYS"' \r' >"$work/keys"
timeout 30 "$PLINAR" <"$work/keys" >"$work/transcript" || fail "the redirected run failed"
picture_pixels "$work/transcript" "$work/pixels" || fail "no picture in the redirected run"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
display_ready() { [[ -s $work/display ]]; }
wait_until "the virtual X server" display_ready
export DISPLAY=":$(head -n1 "$work/display")"

cat >"$work/wrapper.sh" <<'WRAPPER'
stty -g >"$1/stty.before"
"$2"
echo $? >"$1/status"
WRAPPER
xterm -ti vt340 -b "$BORDER" -geometry "$GEOMETRY" -xrm 'XTerm*allowSendEvents: true' \
  -e env PS1='$ ' ENV= bash --norc --noprofile --noediting -i 2>"$work/xterm.log" &
xterm_pid=$!
pids+=("$xterm_pid")
window=""
find_window() { window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -n1) && [[ -n $window ]]; }
wait_until "the xterm window" find_window

# shot: the window now, as $work/shot.png and its grey levels in $work/shot.gray.
shot() {
  import -window "$window" "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -colorspace Gray -depth 8 "gray:$work/shot.gray" &&
    read -r width height < <(identify -format '%w %h\n' "$work/shot.png")
}
# dark_share X1 Y1 X2 Y2: per thousand, the share of dark pixels in that box of the window.
dark_share() {
  od -An -v -tu1 "$work/shot.gray" | awk -v w="$width" -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" '
    { for (i = 1; i <= NF; i++) { x = n % w; y = int(n / w); n++
        if (x >= x1 && x <= x2 && y >= y1 && y <= y2) { all++; if ($i < 128) dark++ } } }
    END { print all ? int(1000 * dark / all) : 0 }'
}
# Keys to the window; once the run has ended, the window is gone and they go nowhere.
key() { xdotool key --window "$window" "$@" 2>/dev/null || true; }
answer() {
  xdotool type --window "$window" -- "$1" 2>/dev/null || true
  key Return
}
# An answer to the program, once it has taken the one before: it has read
# the answer and its Enter, and waits for the next key.
answer_program() {
  local before
  before=$(process_reads "$program")
  answer "$1"
  taken() { (($(process_reads "$program") >= before + ${#1} + 1)) && process_waits_for_key "$program"; }
  wait_until "the program to take the answer \"$1\"" taken "$1"
}

# The shell's prompt darkens the top row, then the wrapper runs the program.
prompt_shown() { shot && (($(dark_share 0 0 $((width - 1)) 14) > 0)); }
wait_until "the shell's prompt" prompt_shown
answer "bash $work/wrapper.sh $work $PLINAR"
cw=$(((width - 2 * BORDER) / COLUMNS))
ch=$(((height - 2 * BORDER) / ROWS))
# The first screen: the four credit lines darken rows 1 and 4 (dark letters on
# xterm's light background).
first_screen() {
  shot && (($(dark_share 0 0 $((width - 1)) $((BORDER + ch - 1))) > 20)) &&
    (($(dark_share 0 $((BORDER + 3 * ch)) $((width - 1)) $((BORDER + 4 * ch - 1))) > 20))
}
wait_until "the main menu" first_screen
# The image: the 80 x 25 cells, or those shrunk (the proportions kept, to the
# nearest pixel) to a window too small, above the notice on its last row.
W=$((80 * cw)) FULL_H=$((25 * ch))
# The rows of the window above the notice.
small=0 TEXT_ROWS=25
if ((COLUMNS < 80 || ROWS < 24)); then
  small=1 TEXT_ROWS=$((ROWS - 1))
  room_w=$((COLUMNS * cw)) room_h=$(((ROWS - 1) * ch))
  if ((room_w * FULL_H <= room_h * W)); then
    FULL_H=$(((2 * FULL_H * room_w + W) / (2 * W))) W=$room_w
  else
    W=$(((2 * W * room_h + FULL_H) / (2 * FULL_H))) FULL_H=$room_h
  fi
fi
shell_pid=$(pgrep -P "$xterm_pid" -x bash) && wrapper_pid=$(pgrep -P "$shell_pid" -x bash) &&
  program=$(pgrep -P "$wrapper_pid" -x plinar) || fail "no program under the shell in xterm"

# The keys of the redirected run, answer after answer.
for a in $(printf '%b' "$GRAPH_KEYS" | tr '\r' ' '); do answer_program "$a"; done

# The picture: lit where the picture's pixels are lit, dark wherever no
# picture pixel within one of it is lit.
compare_picture() {
  { cat "$work/pixels"; od -An -v -tu1 "$work/shot.gray"; } | awk -v w="$width" -v b="$BORDER" -v W="$W" -v H="$H" '
    NR <= 200 { for (x = 0; x < 640; x++) p[x, NR - 1] = substr($0, x + 1, 1) == "1"; next }
    { for (i = 1; i <= NF; i++) g[n++] = $i }
    END {
      for (y = 0; y < 200; y++) for (x = 0; x < 640; x++) if (p[x, y]) {
        tx = int((x + 0.5) * W / 640); ty = int((y + 0.5) * H / 200)
        if (g[(b + ty) * w + b + tx] < 128) unlit++
      }
      for (ty = 0; ty < H; ty++) for (tx = 0; tx < W; tx++) {
        sx = int((tx + 0.5) * 640 / W); sy = int((ty + 0.5) * 200 / H); near = 0
        for (dy = -1; dy <= 1; dy++) for (dx = -1; dx <= 1; dx++) if (p[sx + dx, sy + dy]) near = 1
        if (!near && g[(b + ty) * w + b + tx] >= 128) stray++
      }
      printf "%d %d\n", unlit, stray
    }'
}
# The image's height: its background is black, xterm's own is light. A Sixel
# terminal may leave out the last band of six pixel rows of the text area.
image_height() {
  od -An -v -tu1 "$work/shot.gray" | awk -v w="$width" -v x=$((BORDER + 1)) -v b="$BORDER" -v end=$((BORDER + TEXT_ROWS * ch)) '
    { for (i = 1; i <= NF; i++) { if (n % w == x && $i < 128 && int(n / w) < end) last = int(n / w); n++ } }
    END { print last - b + 1 }'
}
# The image's width, along its first row.
image_width() {
  od -An -v -tu1 "$work/shot.gray" | awk -v w="$width" -v y=$((BORDER + 1)) -v b="$BORDER" '
    { for (i = 1; i <= NF; i++) { if (int(n / w) == y && $i < 128) last = n % w; n++ } }
    END { print last - b + 1 }'
}
picture_up() {
  shot && H=$(image_height) && ((H > FULL_H - 13 && H <= FULL_H)) && (($(image_width) == W)) &&
    read -r unlit stray < <(compare_picture) && ((unlit == 0 && stray == 0)) &&
    { ((!small)) || (($(dark_share $BORDER $((BORDER + (ROWS - 1) * ch)) $((BORDER + 35 * cw)) $((BORDER + ROWS * ch - 1))) > 300)); }
}
wait_until "the Sixel picture, lit where the bitmap is lit and dark elsewhere" picture_up
echo "picture: ${W}x${H} pixels over cells of ${cw}x${ch}, every lit pixel shown, no stray pixel"

program_stopped() { [[ $(ps -o stat= -p "$program") == T* ]]; }
# Only the shell's few lines are left: no black image background.
picture_gone() { shot && (($(dark_share $BORDER $BORDER $((BORDER + W - 1)) $((BORDER + 25 * ch - 1))) < 100)); }
key ctrl+z
wait_until "the program stopped by Ctrl+Z" program_stopped
wait_until "the picture taken off the window while the program is stopped" picture_gone
[[ $(stty -g -F "$(readlink "/proc/$program/fd/0")") == $(cat "$work/stty.before") ]] ||
  fail "the terminal is not as found while the program is stopped"
answer fg
wait_until "the Sixel picture drawn again after fg" picture_up
echo "after Ctrl+Z and fg: the picture drawn again, every lit pixel shown, no stray pixel"

key space
# The regression menu: its title darkens row 1 at columns 27-45, the rows below the prompt are blank.
menu_back() {
  shot && (($(dark_share $((BORDER + 26 * cw)) $BORDER $((BORDER + 45 * cw)) $((BORDER + ch - 1))) > 50)) &&
    (($(dark_share $BORDER $((BORDER + 13 * ch)) $((BORDER + W - 1)) $((BORDER + TEXT_ROWS * ch - 1))) == 0)) &&
    (($(dark_share $((BORDER + 26 * cw)) $((BORDER + 5 * ch)) $((BORDER + 36 * cw)) $((BORDER + 6 * ch - 1))) > 50))
}
wait_until "the regression menu after the key" menu_back

answer_program 5
answer 5
ended() { [[ -s $work/status ]]; }
wait_until "the end of the run" ended
[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status")"
echo "PASS: the graph as a Sixel image in xterm of $GEOMETRY"
