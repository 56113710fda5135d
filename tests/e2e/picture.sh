# Helpers of the end-to-end tests of the graph: the picture of a transcript
# decoded back to pixels, and questions about those pixels. Source it.
source "$(dirname "${BASH_SOURCE[0]}")/pair_keys.sh"

# picture_pixels TRANSCRIPT OUT: the first picture of the transcript (50 lines
# of 320 braille characters, one dot a pixel) as 200 lines of 640 "0" and "1"
# in OUT. Fails when the transcript holds no picture.
picture_pixels() {
  od -An -v -tu1 "$1" | awk '
    { for (i = 1; i <= NF; i++) byte[n++] = $i + 0 }
    # The line from byte s to e (exclusive), its form feeds before it dropped:
    # a picture line if it is 320 braille characters.
    function picture_line(s, e,    k) {
      while (s < e && byte[s] == 12) s++
      if (e - s != 960) return -1
      for (k = s; k < e; k += 3)
        if (byte[k] != 226 || byte[k + 1] < 160 || byte[k + 1] > 163 || byte[k + 2] < 128 || byte[k + 2] > 191) return -1
      return s
    }
    END {
      split("1 8 2 16 4 32 64 128", bit, " ")
      lines = 0; s = 0
      for (i = 0; i <= n && lines < 50; i++) {
        if (i < n && byte[i] != 10) continue
        start = picture_line(s, i)
        if (start < 0) { lines = 0 } else { first[lines++] = start }
        s = i + 1
      }
      if (lines < 50) exit 1
      for (r = 0; r < 50; r++)
        for (dy = 0; dy < 4; dy++) {
          row = ""
          for (c = 0; c < 320; c++) {
            k = first[r] + 3 * c
            bits = (byte[k + 1] - 160) * 64 + byte[k + 2] - 128
            for (dx = 0; dx < 2; dx++) row = row (int(bits / bit[dy * 2 + dx + 1]) % 2 ? "1" : "0")
          }
          print row
        }
    }' >"$2"
}

# code_at TEXT C: the code point of the character at column C (from 1) of TEXT
# (in a UTF-8 locale).
code_at() { printf '%d' "'${1:$(($2 - 1)):1}"; }

# braille_row TEXT: the text is 80 braille characters.
braille_row() {
  local c code
  ((${#1} == 80)) || return 1
  for ((c = 1; c <= 80; c++)); do
    code=$(code_at "$1" "$c")
    ((code >= 0x2800 && code <= 0x28FF)) || return 1
  done
}

# Loads the pixels of a file written by picture_pixels into PIXELS.
load_pixels() { mapfile -t PIXELS <"$1"; }

# lit X Y: the pixel is lit.
lit() { [[ ${PIXELS[$2]:$1:1} == 1 ]]; }

# lit_in_box X1 Y1 X2 Y2: the lit pixels of the box, as "x,y" words.
lit_in_box() {
  local x y out=""
  for ((y = $2; y <= $4; y++)); do
    for ((x = $1; x <= $3; x++)); do
      lit "$x" "$y" && out+="$x,$y "
    done
  done
  echo "$out"
}

# mark_pixels LEFT TOP: the pixels of a pair's mark of 7 x 7, as lit_in_box lists them.
mark_pixels() {
  local x y out=""
  for ((y = $2; y <= $2 + 6; y++)); do
    for ((x = $1; x <= $1 + 6; x++)); do
      ((x - $1 == y - $2 || x - $1 == $2 + 6 - y)) && out+="$x,$y "
    done
  done
  echo "$out"
}

# The keys that type the pairs (1, 2), (2, 5), (3, 6), (4, 8) through the
# data-entry menu, fit the straight line and choose "1) Gráfica".
GRAPH_KEYS="$(pair_keys "1 2 3 4" "2 5 6 8")"'10\r4\r1\r'

# The pairs (1, -3), (2, 7), (3, 0), (4, 1) typed on the terminal, the straight
# line fitted and "1) Gráfica" chosen: the picture comes up, on a window of
# 80 x 25 in braille (y runs from -3 to 7, the analysis shows its scale 2).
open_graph() {
  type_pairs "1 2 3 4" "-3 7 0 1"
  type_line 10
  wait_for "5) Fin"
  type_line 4
  wait_for "5) Menú principal"
  type_line 1
  wait_until "the picture in braille on all 25 rows" picture_shown
}
picture_shown() { braille_row "$(row 1)" && braille_row "$(row 25)"; }

# The picture of open_graph in braille: the y axis on column 3 of every row,
# the x axis on row 24.
check_picture_axes() {
  local r c text
  for ((r = 1; r <= 25; r++)); do
    text=$(row "$r")
    braille_row "$text" || fail "row $r is not 80 braille characters"
    # x = 20 is the right column of dots of cell 3: 0x08, 0x10, 0x20, 0x80.
    (((($(code_at "$text" 3) - 0x2800) & 0xB8) == 0xB8)) || fail "row $r, column 3 does not show the y axis"
  done
  # y = 190 is the bottom dots (0x40, 0x80) of the cells of row 24.
  text=$(row 24)
  for ((c = 1; c <= 80; c++)); do
    (((($(code_at "$text" "$c") - 0x2800) & 0xC0) == 0xC0)) || fail "row 24, column $c does not show the x axis"
  done
}

# The regression menu, whole, on a window of 80 x 25, the cursor at its prompt.
check_regression_menu() {
  wait_for "5) Menú principal"
  check_rows 1 "$(blanks 26)**** REGRESION ****" "" "" "$(blanks 29)** OPCIONES **" "" \
    "$(blanks 26)1) Gráfica" "$(blanks 26)2) Análisis" "$(blanks 26)3) Obtener x" \
    "$(blanks 26)4) Obtener y" "$(blanks 26)5) Menú principal" "" "                Elija opción :"
  check_rows_empty 13 25
  wait_for_cursor 12 32
}
