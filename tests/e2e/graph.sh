#!/usr/bin/env bash
# The graph in a terminal that knows neither Sixel nor kitty graphics (tmux):
# "1) Gráfica" fills the 80 x 25 cells with braille, the y axis on column 3
# and the x axis on row 24; any key brings the regression menu back, and the
# analysis report then shows the y scale of the graph.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS

start_program
open_graph
check_picture_axes
press F5
check_regression_menu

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
