#!/usr/bin/env bash
# The graph in a terminal that knows neither Sixel nor kitty graphics (tmux):
# "1) Gráfica" fills the 80 x 25 cells with braille, the y axis on column 3
# and the x axis on row 24; any key brings the regression menu back, and the
# analysis report then shows the y scale of the graph.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS

picture_shown() { braille_row "$(row 1)" && braille_row "$(row 25)"; }

start_program
wait_for "Elija opción :"
type_line 1
wait_for "10)Menú Principal"
type_line 1
wait_for_cursor 2 3
for x in 1 2 3 4; do type_line "$x"; done
type_line f
wait_for "10)Menú Principal"
type_line 2
wait_for_cursor 2 3
# y from -3 to 7.
for y in -3 7 0 1; do type_line "$y"; done
wait_for "10)Menú Principal"
type_line 10
wait_for "5) Fin"
type_line 4
wait_for "5) Menú principal"
type_line 1

wait_until "the picture in braille on all 25 rows" picture_shown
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

press F5
wait_for "5) Menú principal"
check_rows 1 "$(blanks 26)**** REGRESION ****" "" "" "$(blanks 29)** OPCIONES **" "" \
  "$(blanks 26)1) Gráfica" "$(blanks 26)2) Análisis" "$(blanks 26)3) Obtener x" \
  "$(blanks 26)4) Obtener y" "$(blanks 26)5) Menú principal" "" "                Elija opción :"
check_rows_empty 13 25
wait_for_cursor 12 32

type_line 2
wait_for "Pulse una tecla para continuar..."
screen_has "Unidades eje y en 2 unidades división" || fail "the report does not show the y scale 2"
press Space
wait_for "5) Menú principal"
type_line 5
wait_for "5) Fin"
type_line 5
wait_for_end
check_clean_end
pass "the graph in braille on the terminal"
