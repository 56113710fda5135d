#!/usr/bin/env bash
# A first fit typed as a user would: the pairs (1,2), (2,3), (3,5), (4,4)
# through the data-entry menu, the regression, the analysis report, back to
# the main menu and the farewell. Every screen on the way is checked where
# the dialogue fixes it; the report exactly.
source "$(dirname "$0")/lib.sh"

start_program
wait_for "Elija opción :"
wait_for_cursor 15 32
type_line 1

# The data-entry menu.
wait_for "10)Menú Principal"
check_rows 1 "$(blanks 26)**** ENTRAR DATOS ****" "" "" "$(blanks 29)** OPCIONES **" "" \
  "$(blanks 26)1) Introducir valores de x" "$(blanks 26)2) Introducir valores de y" \
  "$(blanks 26)3) Escala x" "$(blanks 26)4) Escala y" "$(blanks 26)5) Grado del polinomio" \
  "$(blanks 26)6) Ver datos" "$(blanks 26)7) Grabar datos" "$(blanks 26)8) Recuperar datos" \
  "$(blanks 26)9) Imprimir datos" "$(blanks 26)10)Menú Principal" "" "                Elija opción :"
wait_for_cursor 17 32
type_line 1

# The x values, each after "? " at the start of its row, then "f".
wait_for_row 1 "Deme los valores de x, 'f' para acabar, máx. 200 valores, mín. 3"
wait_for_row 2 "?"
wait_for_cursor 2 3
r=2
for x in 1 2 3 4; do
  type_line "$x"
  wait_for_row $((r + 1)) "?"
  check_rows "$r" "? $x"
  r=$((r + 1))
done
type_line f
wait_for "10)Menú Principal"
type_line 2

# The y values: as many as there are x values, no end mark.
wait_for_row 1 "Deme los valores de y, 'f' para acabar, máx. 200 valores, mín. 3"
wait_for_cursor 2 3
r=2
for y in 2 3 5; do
  type_line "$y"
  wait_for_row $((r + 1)) "?"
  check_rows "$r" "? $y"
  r=$((r + 1))
done
type_line 4
wait_for "10)Menú Principal"
type_line 10

# Back in the main menu: the regression.
wait_for "5) Fin"
wait_for_cursor 15 32
type_line 4

wait_for "5) Menú principal"
check_rows 1 "$(blanks 26)**** REGRESION ****" "" "" "$(blanks 29)** OPCIONES **" "" \
  "$(blanks 26)1) Gráfica" "$(blanks 26)2) Análisis" "$(blanks 26)3) Obtener x" \
  "$(blanks 26)4) Obtener y" "$(blanks 26)5) Menú principal" "" "                Elija opción :"
wait_for_cursor 12 32
type_line 2

# The analysis report, every row of it.
wait_for "Pulse una tecla para continuar..."
check_rows 1 \
  "Coeficiente C( 0 )= 1.499999999999996 ± 3.697149811427962" \
  "" \
  "Coeficiente C( 1 )= .7999999999999998 ± 1.350008233463377" \
  "" \
  "Coeficiente de correlación :  .6399999999999892" \
  "Valor de la Fexp ( 1 , 2 )= 3.555555555555389" \
  "Valor de la t de student ( 0.025 , 3 )= 3.182" \
  "         ** El ajuste parece poco significativo, consulte las tablas **" \
  "" \
  "Unidades eje x en .6 unidades/división" \
  "Unidades eje y en 0 unidades división" \
  "Pulse una tecla para continuar..."
check_rows_empty 13 25
wait_for_cursor 13 1
press Space

wait_for "5) Menú principal"
type_line 5
wait_for "5) Fin"
wait_for_cursor 15 32
type_line 5

# The farewell below the last main menu and its answer.
wait_for_end
main_menu_rows 5
check_rows 5 "${MAIN_MENU_ROWS[@]}" "" "Fin del programa, que tenga un buen día."
check_clean_end
pass "first fit on the terminal"
