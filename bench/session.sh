#!/usr/bin/env bash
# A whole session of the program as a process, keys on standard input and the
# transcript on standard output: 200 pairs typed through the data-entry menu,
# degree 10, the regression, the analysis report, the farewell.
#
#   bench/session.sh PATH-TO-PLINAR [RUNS]
#
# Prints the wall time per session (minimum, median, mean over RUNS runs) and
# the peak resident memory. Targets: 10 ms or less, 4 MB or less. The figures
# are printed, never checked; the script fails only when the session does not
# reach its end (the farewell), since then it would measure something else.
set -euo pipefail

plinar=${1:?usage: session.sh PATH-TO-PLINAR [RUNS]}
runs=${2:-30}
work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The keys: main menu 1; data-entry 1 with 200 x values and "f"; data-entry 2
# with the 200 y values (counted mode); 5 with degree 10; 10 to the main
# menu; 4 the regression; 2 the analysis report; a key; 5; 5.
# The data: a fixed pseudo-random sequence (the minimal standard generator,
# exact in awk's doubles), x in 0..10, y a cubic in x plus noise.
awk 'BEGIN {
  s = 20240601; n = 200
  for (i = 1; i <= n; i++) {
    s = (s * 16807) % 2147483647; u = s / 2147483647
    x[i] = sprintf("%.4f", 10 * u)
    s = (s * 16807) % 2147483647; e = s / 2147483647 - 0.5
    v = x[i] + 0
    y[i] = sprintf("%.4f", 3 - 2 * v + 0.5 * v * v - 0.02 * v * v * v + e)
  }
  printf "1\r1\r"
  for (i = 1; i <= n; i++) printf "%s\r", x[i]
  printf "f\r2\r"
  for (i = 1; i <= n; i++) printf "%s\r", y[i]
  printf "5\r10\r10\r4\r2\r \r5\r5\r"
}' >"$work/keys"

# One session first, to check that it does what is measured.
"$plinar" <"$work/keys" >"$work/transcript"
if ! grep -q 'Fin del programa, que tenga un buen día.' "$work/transcript" ||
  ! grep -q 'Coeficiente C( 10 )=' "$work/transcript"; then
  echo "session.sh: the session did not reach the analysis report and the farewell; its last lines:" >&2
  tail -n 8 "$work/transcript" >&2
  exit 1
fi
echo "keys: $(wc -c <"$work/keys") bytes; transcript: $(wc -c <"$work/transcript") bytes"

if command -v hyperfine >/dev/null 2>&1; then
  # The shell that hyperfine starts for the redirections is measured apart
  # and subtracted by hyperfine itself.
  hyperfine --warmup 3 --runs "$runs" "'$plinar' <'$work/keys' >/dev/null"
else
  # EPOCHREALTIME is read by the shell itself: no process is started to time.
  times=()
  for ((i = 0; i < 3; i++)); do "$plinar" <"$work/keys" >/dev/null; done
  for ((i = 0; i < runs; i++)); do
    t0=$EPOCHREALTIME
    "$plinar" <"$work/keys" >/dev/null
    t1=$EPOCHREALTIME
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) * 1000 }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
    { t[NR] = $1; sum += $1 }
    END {
      median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "wall time per session over %d runs: min %.3f ms, median %.3f ms, mean %.3f ms (target <= 10 ms)\n",
        runs, t[1], median, sum / NR
    }'
fi

if [[ -x /usr/bin/time ]]; then
  /usr/bin/time -f '%M' -o "$work/peak" "$plinar" <"$work/keys" >/dev/null
  awk '{ printf "peak resident memory: %d kB = %.2f MiB (target <= 4 MB)\n", $1, $1 / 1024 }' "$work/peak"
else
  echo "peak resident memory: not measured (install the Debian package time for /usr/bin/time)"
fi
