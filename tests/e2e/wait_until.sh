# The end-to-end scripts' one wait: poll for a positive sign until a deadline.
# Sourced; the script defines `fail`. E2E_DEADLINE is how many seconds a wait
# may take; WAIT_POLL how long to sleep between two looks.
E2E_DEADLINE=${E2E_DEADLINE:-20}

# wait_until DESCRIPTION COMMAND...: polls the command until it succeeds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + E2E_DEADLINE))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out after ${E2E_DEADLINE} s waiting for $what"
    sleep "${WAIT_POLL:-0.05}"
  done
}
