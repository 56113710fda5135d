# The keys that type pairs, for the end-to-end tests that give the program
# its keys all at once (a file or a pipe on standard input).

# pair_keys "X..." "Y..." [ENTER]: from the main menu's prompt, the x values
# and then as many y values through the data-entry menu, whose prompt they
# leave it at; for printf %b, each answer ended by ENTER (default \r).
pair_keys() {
  local e=${3:-'\r'} v keys
  keys="1${e}1${e}"
  for v in $1; do keys+="$v$e"; done
  keys+="f${e}2${e}"
  for v in $2; do keys+="$v$e"; done
  printf '%s' "$keys"
}
