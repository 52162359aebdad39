#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-3.0-or-later
# Side-by-side figures for the line scanner, on data generated outside the repository:
#  1. scanning a ~100 MB comma-separated file summing field 3: qvAwk vs mawk vs gawk;
#  2. the whitespace-separated file of the same data, default splitting, vs mawk (the
#     sums differ: qvAwk's tabs each separate, mawk's runs of blanks do);
#  3. a quoted-CSV file (gen_quoted_csv.cpp here) split with quote matching, vs mawk
#     splitting at every comma (time only: mawk cannot split quoted fields);
#  4. a 200,000-line formula file, a fresh parse per line: qvAwk's Val vs muparser
#     (one parser reused with SetExpr per formula, and a new parser per formula).
# Every time is the wall time of the whole command, best of RUNS.
# Environment: BENCH_DATA (generator sources, default ../shared/bench-data from the repo
# root), BUILD_DIR (a configured build, default build), WORK (scratch, default a folder
# under /tmp), LINES (default 2000000), FORMULAS (default 200000), RUNS (default 3),
# PIN (a CPU number: every contender runs pinned to it with taskset; default unpinned).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
data_src=${BENCH_DATA:-../shared/bench-data}
build=${BUILD_DIR:-build}
work=${WORK:-${TMPDIR:-/tmp}/qvawk-bench}
lines=${LINES:-2000000}
formulas=${FORMULAS:-200000}
runs=${RUNS:-3}
mkdir -p "$work"

echo "== building generators from $data_src into $work"
for src in "$data_src/gen_lines.cpp" "$data_src/gen_formulas.cpp" bench/qvocx6/gen_quoted_csv.cpp; do
  gen=$(basename "$src" .cpp)
  if [ ! -x "$work/$gen" ] || [ "$src" -nt "$work/$gen" ]; then
    g++ -O2 -std=c++17 "$src" -o "$work/$gen"
  fi
done
cmake --build "$build" --target qvocx6_awk_scan_sum qvocx6_awk_eval_rate qvocx6_muparser_eval_rate

bin() { find "$build" -type f -name "$1" -perm -u+x | head -n 1; }
scan_sum=$(bin qvocx6_awk_scan_sum)
eval_rate=$(bin qvocx6_awk_eval_rate)
mu_rate=$(bin qvocx6_muparser_eval_rate)

echo "== generating data"
if [ ! -s "$work/lines.csv" ] || [ "$(sed -n 's/^lines=//p' "$work/lines.meta" 2>/dev/null)" != "$lines" ]; then
  "$work/gen_lines" "$lines" "$work/lines.csv" "$work/lines.ws" "$work/lines.meta"
fi
if [ ! -s "$work/formulas.txt" ] || [ "$(sed -n 's/^lines=//p' "$work/formulas.meta" 2>/dev/null)" != "$formulas" ]; then
  "$work/gen_formulas" "$formulas" "$work/formulas.txt" "$work/formulas.ref" "$work/formulas.meta"
fi
if [ ! -s "$work/quoted.csv" ] || [ "$(sed -n 's/^lines=//p' "$work/quoted.meta" 2>/dev/null)" != "$lines" ]; then
  "$work/gen_quoted_csv" "$lines" "$work/quoted.csv" "$work/quoted.meta"
fi
csv="$work/lines.csv"
expected=$(sed -n 's/^sum_f3=//p' "$work/lines.meta")
bytes=$(stat -c %s "$csv")
# Warm the page cache so every contender reads from memory.
cat "$csv" "$work/lines.ws" "$work/quoted.csv" > /dev/null
pin=()
if [ -n "${PIN:-}" ]; then pin=(taskset -c "$PIN"); echo "== every contender pinned to CPU $PIN"; fi

# Floating-point arithmetic for the figures.
calc() { mawk "BEGIN { print $1 }"; }

# Best wall time of $runs runs of a command whose stdout goes to $work/out.
best_time() {
  local best="" t
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "${pin[@]}" "$@" > "$work/out"
    end=$(date +%s.%N)
    t=$(calc "$end - $start")
    if [ -z "$best" ] || [ "$(calc "($t < $best) ? 1 : 0")" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

echo
echo "== scan $lines lines ($bytes bytes), sum of field 3 (expected $expected)"
t_qv=$(best_time "$scan_sum" "$csv" ",")
s_qv=$(sed -n 's/^sum=\([^ ]*\).*/\1/p' "$work/out")
t_mawk=$(best_time mawk -F, '{s+=$3} END {printf "%.2f\n", s}' "$csv")
s_mawk=$(cat "$work/out")
t_gawk=$(best_time gawk -F, '{s+=$3} END {printf "%.2f\n", s}' "$csv")
s_gawk=$(cat "$work/out")
printf '%-8s %8ss  sum %s\n' qvAwk "$t_qv" "$s_qv" mawk "$t_mawk" "$s_mawk" gawk "$t_gawk" "$s_gawk"
printf 'qvAwk speed: %.2fx mawk, %.2fx gawk\n' "$(calc "$t_mawk / $t_qv")" \
  "$(calc "$t_gawk / $t_qv")"

echo
echo "== whitespace-separated file ($(stat -c %s "$work/lines.ws") bytes), default splitting, sum of field 3"
t_qv=$(best_time "$scan_sum" "$work/lines.ws" " ,$(printf '\t')")
s_qv=$(sed -n 's/^sum=\([^ ]*\).*/\1/p' "$work/out")
t_mawk=$(best_time mawk '{s+=$3} END {printf "%.2f\n", s}' "$work/lines.ws")
s_mawk=$(cat "$work/out")
printf '%-8s %8ss  sum %s\n' qvAwk "$t_qv" "$s_qv" mawk "$t_mawk" "$s_mawk"
printf 'qvAwk speed: %.2fx mawk\n' "$(calc "$t_mawk / $t_qv")"

echo
echo "== quoted CSV ($(stat -c %s "$work/quoted.csv") bytes), quote matching, sum of field 3 (expected $(sed -n 's/^sum_f3=//p' "$work/quoted.meta"))"
t_qv=$(best_time "$scan_sum" "$work/quoted.csv" "," quotes)
s_qv=$(sed -n 's/^sum=\([^ ]*\).*/\1/p' "$work/out")
t_mawk=$(best_time mawk -F, '{s+=$3} END {printf "%.2f\n", s}' "$work/quoted.csv")
printf '%-8s %8ss  sum %s\n' qvAwk "$t_qv" "$s_qv"
printf '%-8s %8ss  (splits inside quotes: time only)\n' mawk "$t_mawk"
printf 'qvAwk speed: %.2fx mawk\n' "$(calc "$t_mawk / $t_qv")"

echo
echo "== $formulas formulas, a fresh parse per line, checked to 1e-12 relative"
"$eval_rate" "$work/formulas.txt" "$work/formulas.ref" 5 | tee "$work/eval.qv"
"$mu_rate" "$work/formulas.txt" "$work/formulas.ref" "$runs" | tee "$work/eval.mu"
r_qv=$(sed -n 's/.*rate=\([0-9]*\).*/\1/p' "$work/eval.qv")
r_mu=$(sed -n '1s/.*rate=\([0-9]*\).*/\1/p' "$work/eval.mu")
r_mu_new=$(sed -n '2s/.*rate=\([0-9]*\).*/\1/p' "$work/eval.mu")
printf 'qvAwk Val: %s formulas/s, muparser (reused parser): %s formulas/s, ratio %.2fx\n' \
  "$r_qv" "$r_mu" "$(calc "$r_qv / $r_mu")"
printf 'muparser with a new parser per formula: %s formulas/s, ratio %.2fx\n' \
  "$r_mu_new" "$(calc "$r_qv / $r_mu_new")"
