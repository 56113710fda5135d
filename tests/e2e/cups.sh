#!/usr/bin/env bash
# The printer listing through a real print spooler: a scheduler of the
# test's own (its configuration, spool, logs and socket in the scratch
# folder, so nothing of the machine's printing is touched) with a queue that
# prints to /dev/null as the default destination, keeping each job's file.
# Two listings arrive as two jobs of one document each, with the listing's
# exact bytes, and the run goes on to its farewell.
#
#   cups.sh PATH-TO-PLINAR two-listings
set -euo pipefail

source "$(dirname "$0")/redirected_lib.sh"
unset PLINAR_PRINTER LPDEST PRINTER
scheduler=
stop_scheduler() {
  [[ -n $scheduler ]] || return 0
  kill "$scheduler" 2>/dev/null || true
  wait "$scheduler" 2>/dev/null || true
  scheduler=
}
trap 'stop_scheduler; rm -rf "$work"' EXIT

for tool in cupsd lpadmin lpstat lp; do
  type -P "$tool" >/dev/null || { echo "SKIP: no $tool here (Debian: cups-daemon, cups-client)"; exit 77; }
done
[[ ! -e /dev/lp0 ]] || { echo "SKIP: /dev/lp0 exists here, so the spooler is not used"; exit 77; }

cups=$work/cups
mkdir -p "$cups"/{spool,tmp,cache,state,log} "$work/dir"
socket=$cups/cups.sock
cat >"$cups/cupsd.conf" <<EOF2
Listen $socket
LogLevel warn
PreserveJobFiles Yes
PreserveJobHistory Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF2
cat >"$cups/cups-files.conf" <<EOF2
ServerRoot $cups
FileDevice Yes
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
EOF2
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
scheduler=$!
deadline=$((SECONDS + 20))
until lpstat -h "$socket" -r 2>/dev/null | grep -q 'is running'; do
  ((SECONDS < deadline)) || fail "the scheduler did not start: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null)"
  sleep 0.1
done
lpadmin -h "$socket" -p plinar -E -v file:/dev/null || fail "the queue could not be added"
lpadmin -h "$socket" -d plinar || fail "the queue could not be made the default"

# The pairs (1, 2.5), (2, -3.9), (3, 1e20), printed twice, then the farewell.
cd "$work/dir"
KEYS='1\r1\r1\r2\r3\rf\r2\r2.5\r-3.9\r1e20\r9\r9\r10\r5\r'
printf 'Dato          X             Y\r\n 1             1             2.5 \r\n 2             2            -3.9 \r\n 3             3             1D+20 \r\n' \
  >"$work/listing"
# The client finds this scheduler by CUPS_SERVER, and no option file of the user's.
play "$KEYS" env CUPS_SERVER="$socket" HOME="$work"
grep -aq 'Fin del programa' "$work/transcript" || fail "the run did not reach the farewell"

jobs=$(cd "$cups/spool" && ls d* 2>/dev/null | tr '\n' ' ')
[[ $jobs == "d00001-001 d00002-001 " ]] || fail "not two jobs of one document each: $jobs"
for job in d00001-001 d00002-001; do
  cmp -s "$work/listing" "$cups/spool/$job" ||
    fail "job $job differs from the listing: $(diff <(od -c "$work/listing") <(od -c "$cups/spool/$job"))"
done
stop_scheduler
echo "PASS: cups $CASE"
