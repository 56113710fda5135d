#!/usr/bin/env bash
# PLINAR_GRAPH_FILES: each graph a run shows is kept in the folder it names
# (the second argument names the case).
#   two-graphs       a redirected run shows the graph twice: GRAFICA1.PNG,
#                    which was there, is kept as it was; GRAFICA2.PNG and
#                    GRAFICA3.PNG both decode to the picture, pixel for pixel.
#   read-only-folder on the terminal, a folder nobody may write: the picture
#                    and the rest of the run as ever, and only after the
#                    farewell, on standard error, which file could not be
#                    written and why; exit status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/picture.sh"
unset PLINAR_GRAPHICS
case=${2:?usage: $0 PATH-TO-PLINAR two-graphs|read-only-folder}
CHECK=$(dirname "$0")/picture_check.py
folder=$E2E_DIR/pictures
mkdir "$folder"

printf '%b' "$GRAPH_KEYS"' \r5\r5\r' >"$E2E_DIR/keys"
timeout 30 "$PLINAR" <"$E2E_DIR/keys" >"$E2E_DIR/transcript" || fail "the redirected run failed"
picture_pixels "$E2E_DIR/transcript" "$E2E_DIR/pixels" || fail "no picture in the redirected run"

case $case in
  two-graphs)
    printf 'a picture of my own' >"$folder/GRAFICA1.PNG"
    printf '%b' "$GRAPH_KEYS"' \r1\r \r5\r5\r' >"$E2E_DIR/keys"
    status=0
    PLINAR_GRAPH_FILES=$folder timeout 30 "$PLINAR" <"$E2E_DIR/keys" >"$E2E_DIR/kept" 2>"$E2E_DIR/errors" ||
      status=$?
    ((status == 0)) || fail "exit status $status"
    [[ ! -s $E2E_DIR/errors ]] || fail "standard error: $(cat "$E2E_DIR/errors")"
    (($(grep -c $'\xe2\xa0' "$E2E_DIR/kept") == 100)) || fail "the run did not show the graph twice"
    [[ $(ls "$folder" | tr '\n' ' ') == "GRAFICA1.PNG GRAFICA2.PNG GRAFICA3.PNG " ]] ||
      fail "the folder holds $(ls "$folder" | tr '\n' ' ')"
    [[ $(cat "$folder/GRAFICA1.PNG") == "a picture of my own" ]] || fail "GRAFICA1.PNG was written over"
    for name in GRAFICA2.PNG GRAFICA3.PNG; do
      python3 "$CHECK" png "$folder/$name" "$E2E_DIR/pixels" || fail "$name is not the picture"
    done
    ;;
  read-only-folder)
    chmod 555 "$folder"
    start_program env PLINAR_GRAPH_FILES="$folder" "$PLINAR"
    open_graph
    check_picture_axes
    screen_has "plinar:" && fail "a message over the picture"
    press Space
    check_regression_menu
    type_line 5
    wait_for "5) Fin"
    type_line 5
    wait_for_end
    check_clean_end
    message="plinar: the graph could not be written to $folder/GRAFICA1.PNG: Permission denied"
    farewell=$(screen | grep -nxF "Fin del programa, que tenga un buen día." | cut -d: -f1)
    [[ -n $farewell ]] || fail "no farewell"
    # The message may be longer than a row: its rows joined.
    told=$(t capture-pane -p -J -t "$E2E_SESSION" | grep -nF "plinar: the graph" | cut -d: -f1)
    [[ -n $told ]] || fail "no message on standard error"
    [[ $(t capture-pane -p -J -t "$E2E_SESSION" | sed -n "${told}p") == "$message" ]] ||
      fail "the message reads \"$(t capture-pane -p -J -t "$E2E_SESSION" | sed -n "${told}p")\""
    ((told > farewell)) || fail "the message (row $told) does not come after the farewell (row $farewell)"
    [[ -z $(ls -A "$folder") ]] || fail "the folder holds $(ls -A "$folder")"
    ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac
pass "graph files: $case"
