#!/usr/bin/env bash
# Ctrl+C typed in the terminal while the print spooler keeps the run waiting
# breaks the run as at a prompt: "*Break*", then "Hit any key to return to
# system", the terminal as found; the spooler and what it started are ended.
source "$(dirname "$0")/lib.sh"

[[ ! -e /dev/lp0 ]] || { echo "SKIP: /dev/lp0 exists here, so the spooler is not used"; exit 77; }
# A spooler that starts a helper and waits for it for ever; both note their
# process ids.
mkdir "$E2E_DIR/bin"
cat >"$E2E_DIR/bin/lp" <<EOF2
#!/bin/sh
echo \$\$ >>"$E2E_DIR/pids"
sleep 1000 &
echo \$! >>"$E2E_DIR/pids"
wait
EOF2
chmod +x "$E2E_DIR/bin/lp"
trap '{ kill -9 $(cat "$E2E_DIR/pids" 2>/dev/null) || true; } 2>/dev/null; e2e_cleanup' EXIT

job_started() { [[ -f $E2E_DIR/pids && $(wc -l <"$E2E_DIR/pids") == 2 ]]; }
job_ended() {
  local pid
  for pid in $(cat "$E2E_DIR/pids"); do
    [[ -e /proc/$pid && $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) != Z ]] && return 1
  done
  return 0
}

start_program env PATH="$E2E_DIR/bin:$PATH" "$PLINAR"
wait_for "Elija opción :"
# Three pairs, then their listing on the printer.
for line in 1 1 1 2 3 f 2 2.5 -3.9 1e20 9; do type_line "$line"; done
wait_until "the print job to start" job_started
press C-c
wait_for "*Break*"
wait_for "Hit any key to return to system"
wait_until "the print job to be ended" job_ended
wait_for_key_to_end
check_clean_end
pass "Ctrl+C while the spooler keeps the run waiting"
