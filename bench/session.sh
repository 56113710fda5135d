#!/usr/bin/env bash
# A whole session of the program as a process, keys on standard input and the
# transcript on standard output: 200 pairs typed through the data-entry menu,
# degree 10, the regression, the analysis report, the farewell. Measured side
# by side, in one run, with a small C program that reads the same 200 pairs,
# fits degree 10 with GSL and prints the coefficients and statistics (linked
# statically, as the program is, and dynamically), and with the floor: a
# static C program that only reads the same keys and writes the session's
# own transcript, the least a program doing this job with the C library can
# cost.
#
#   bench/session.sh BENCH-DIR [ROUNDS]
#
# BENCH-DIR is the bench folder of a build with PLINAR_BENCHMARKS on: the
# program is its ../plinar, the C programs its gsl_fit_static and gsl_fit
# (built where GSL's development files are), the timer its
# plinar_bench_side_by_side; the floor is built here with cc.
#
# Prints the lowest, median and highest wall time of each, side by side in
# one run in a new random order each round, the ratio of the session's median
# to each other's, and the peak resident memory of each (GNU time). Goals:
# the session at most 1.0 times the static C program's median and at most
# 1.4 times the floor's, at most 1.5 MB of peak memory.
# The figures are printed, never checked; the script fails only when a
# program does not do the whole of its work, since then it would measure
# something else.
set -euo pipefail

bench=${1:?usage: session.sh BENCH-DIR [ROUNDS]}
rounds=${2:-300}
plinar=$bench/../plinar
gsl_fit=$bench/gsl_fit
gsl_fit_static=$bench/gsl_fit_static
if [[ ! -x $gsl_fit || ! -x $gsl_fit_static ]]; then
  echo "session.sh: no C programs at $gsl_fit and $gsl_fit_static (GSL's development files, Debian libgsl-dev, build them): the session is measured without them"
  gsl_fit= gsl_fit_static=
fi
gnu_time=$(type -P time) || gnu_time=
work=$(mktemp -d "${TMPDIR:-/tmp}/plinar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Every program is timed from a copy, as an installed program is: a file
# just as the linker wrote it is read in more slowly than the same bytes
# copied, which would weigh on whichever was linked last.
copy_of() {
  cp "$1" "$work/$2"
  echo "$work/$2"
}
plinar=$(copy_of "$plinar" plinar)
if [[ -n $gsl_fit ]]; then
  gsl_fit=$(copy_of "$gsl_fit" gsl_fit)
  gsl_fit_static=$(copy_of "$gsl_fit_static" gsl_fit_static)
fi

# The keys: main menu 1; data-entry 1 with 200 x values and "f"; data-entry 2
# with the 200 y values (counted mode); 5 with degree 10; 10 to the main
# menu; 4 the regression; 2 the analysis report; a key; 5; 5. The same pairs,
# "x y" a line, for the C program.
# The data: a fixed pseudo-random sequence (the minimal standard generator,
# exact in awk's doubles), x in 0..10, y a cubic in x plus noise.
awk -v pairs="$work/pairs" 'BEGIN {
  s = 20240601; n = 200
  for (i = 1; i <= n; i++) {
    s = (s * 16807) % 2147483647; u = s / 2147483647
    x[i] = sprintf("%.4f", 10 * u)
    s = (s * 16807) % 2147483647; e = s / 2147483647 - 0.5
    v = x[i] + 0
    y[i] = sprintf("%.4f", 3 - 2 * v + 0.5 * v * v - 0.02 * v * v * v + e)
    printf "%s %s\n", x[i], y[i] > pairs
  }
  printf "1\r1\r"
  for (i = 1; i <= n; i++) printf "%s\r", x[i]
  printf "f\r2\r"
  for (i = 1; i <= n; i++) printf "%s\r", y[i]
  printf "5\r10\r10\r4\r2\r \r5\r5\r"
}' >"$work/keys"

# Each program once first, to check that it does what is measured.
"$plinar" <"$work/keys" >"$work/transcript"
if ! grep -q 'Fin del programa, que tenga un buen día.' "$work/transcript" ||
  ! grep -q 'Coeficiente C( 10 )=' "$work/transcript"; then
  echo "session.sh: the session did not reach the analysis report and the farewell; its last lines:" >&2
  tail -n 8 "$work/transcript" >&2
  exit 1
fi
echo "keys: $(wc -c <"$work/keys") bytes; transcript: $(wc -c <"$work/transcript") bytes"
timed=(session "$work/keys" "$plinar")
if [[ -n $gsl_fit ]]; then
  for program in "$gsl_fit_static" "$gsl_fit"; do
    "$program" 10 <"$work/pairs" >"$work/gsl_output"
    if ! grep -q '^C(10) = ' "$work/gsl_output" || ! grep -q '^R2 = ' "$work/gsl_output"; then
      echo "session.sh: the C program $program did not print the fit; its output:" >&2
      cat "$work/gsl_output" >&2
      exit 1
    fi
  done
  timed+=(--- "C + GSL, static" "$work/pairs" "$gsl_fit_static" 10)
  timed+=(--- "C + GSL, dynamic" "$work/pairs" "$gsl_fit" 10)
fi

# The floor: the keys read to their end as the program reads them, then the
# transcript, built into the program, written at once.
cat >"$work/floor.c" <<EOF
#include <unistd.h>
__asm__(".section .rodata\n.global transcript\ntranscript:\n.incbin \"$work/transcript\"\n"
        ".global transcript_end\ntranscript_end:\n.previous");
extern const char transcript[], transcript_end[];
int main(void) {
  char keys[4096];
  while (read(0, keys, sizeof keys) > 0) {
  }
  for (const char* p = transcript; p < transcript_end;) {
    const ssize_t put = write(1, p, (size_t)(transcript_end - p));
    if (put <= 0) return 1;
    p += put;
  }
  return 0;
}
EOF
if cc -O2 -static "$work/floor.c" -o "$work/floor.linked" 2>"$work/floor.log"; then
  copy_of "$work/floor.linked" floor >/dev/null
  "$work/floor" <"$work/keys" | cmp -s - "$work/transcript" || {
    echo "session.sh: the floor program does not write the transcript" >&2
    exit 1
  }
  timed+=(--- "floor (reads, writes)" "$work/keys" "$work/floor")
else
  echo "session.sh: the floor program does not build with cc -static (Debian libc6-dev): measured without it"
  cat "$work/floor.log"
fi

echo "wall time (goals: the session's median at most 1.0 times the static C program's, 1.4 times the floor's):"
"$bench/plinar_bench_side_by_side" "$rounds" "${timed[@]}"

if [[ -n $gnu_time ]]; then
  "$gnu_time" -f '%M' -o "$work/peak" "$plinar" <"$work/keys" >/dev/null
  line="peak resident memory: session $(cat "$work/peak") kB"
  if [[ -n $gsl_fit ]]; then
    "$gnu_time" -f '%M' -o "$work/peak_gsl" "$gsl_fit" 10 <"$work/pairs" >/dev/null
    line+=", C program with GSL $(cat "$work/peak_gsl") kB"
  fi
  echo "$line (goal for the session: <= 1.5 MB = 1536 kB)"
else
  echo "peak resident memory: not measured (GNU time, Debian package time)"
fi

# The same keys pasted in a real terminal, and a paste of 10 MB.
bash "$(dirname "$0")/paste.sh" "$plinar" "$work/keys"
