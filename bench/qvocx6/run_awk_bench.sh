#!/usr/bin/env bash
# Side-by-side figures for the line scanner, on data generated outside the repository:
#  1. scanning a ~100 MB comma-separated file summing field 3: qvAwk vs mawk vs gawk;
#  2. a 200,000-line formula file, a fresh parse per line: qvAwk's Val vs muparser
#     (one parser reused with SetExpr per formula, and a new parser per formula).
# Environment: BENCH_DATA (generator sources, default ../shared/bench-data from the repo
# root), BUILD_DIR (a configured build, default build), WORK (scratch, default a folder
# under /tmp), LINES (default 2000000), FORMULAS (default 200000), RUNS (default 3).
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
for gen in gen_lines gen_formulas; do
  if [ ! -x "$work/$gen" ] || [ "$data_src/$gen.cpp" -nt "$work/$gen" ]; then
    g++ -O2 -std=c++17 "$data_src/$gen.cpp" -o "$work/$gen"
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
csv="$work/lines.csv"
expected=$(sed -n 's/^sum_f3=//p' "$work/lines.meta")
bytes=$(stat -c %s "$csv")
cat "$csv" > /dev/null  # warm the page cache so every contender reads from memory

# Floating-point arithmetic for the figures.
calc() { mawk "BEGIN { print $1 }"; }

# Best wall time of $runs runs of a command whose stdout goes to $work/out.
best_time() {
  local best="" t
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" > "$work/out"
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
