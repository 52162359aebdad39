#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Harvest and extraction of a generated 2,000-page site served by nginx on
# loopback, through termlynx-run, side by side with `wget -r` crawling the same
# site and with the bare libcurl + libxml2 fetch-and-parse loop.
# usage: bench/termlynx/harvest_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
data=${BENCH_DATA:-$root/../shared/bench-data}
work=${BENCH_WORK:-/tmp/termlynx-harvest-bench}
port=${BENCH_PORT:-18090}
rounds=${BENCH_ROUNDS:-3}
source "$root/bench/termlynx/bench_site.sh"

site="www.bench.localhost:$port/p0000.html"
harvest="type txtURL $site
set Check2 1
type txtLength ${BENCH_CAP:-9999}
click cmdOK
wait 600
print lblTotal
print lblStatus"
extract="$harvest
click chkAll
click cmdExKey
wait 600
print lblStatus"
printf 'pagerank_host = 127.0.0.1:%s\ntimeout = 30\n' "$port" > "$work/termlynx.conf"

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
best() { sort -g | head -1; }
range() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.2f-%.2f", lo, hi}'; }
runner() { "$build/termlynx/run/termlynx-run" --config "$work/termlynx.conf" - ; }

# Each round measures every contender once, so that a machine shared with other work
# slows them alike; the best round of each counts.
harvest_times=() extract_times=() wget_times=() bare_rates=()
for _ in $(seq "$rounds"); do
  bare_rates+=("$("$build/bench/termlynx/termlynx_fetch_compare" "http://127.0.0.1:$port/" 2000 1 |
    awk '/^bare/ {print $(NF-1)}')")
  t0=$(now); out=$(runner <<<"$harvest"); t1=$(now)
  harvest_times+=("$(calc "$t1 - $t0")")
  t0=$(now); out2=$(runner <<<"$extract"); t1=$(now)
  extract_times+=("$(calc "$t1 - $t0")")
  rm -rf "$work/wget"
  t0=$(now)
  wget -q -r -l inf -e robots=off -P "$work/wget" "http://127.0.0.1:$port/p0000.html" || true
  t1=$(now)
  wget_times+=("$(calc "$t1 - $t0")")
done
echo "termlynx-run harvest says: $(echo "$out" | tr '\n' ' ')"
echo "termlynx-run extraction says: $(echo "$out2" | tail -1)"
wget_pages=$(find "$work/wget" -name 'p*.html' | wc -l)

h=$(printf '%s\n' "${harvest_times[@]}" | best)
e=$(printf '%s\n' "${extract_times[@]}" | best)
w=$(printf '%s\n' "${wget_times[@]}" | best)
x=$(calc "$e - $h")
bare=$(printf '%s\n' "${bare_rates[@]}" | sort -g | tail -1)
pages=2001  # the start page, then each of the 2,000 listed pages
printf 'best of %s rounds, 2,000-page site on nginx, loopback\n' "$rounds"
printf 'ranges over the rounds: harvest %s s, wget %s s, extraction run %s s, bare %s pages/s\n' \
  "$(printf '%s\n' "${harvest_times[@]}" | range)" "$(printf '%s\n' "${wget_times[@]}" | range)" \
  "$(printf '%s\n' "${extract_times[@]}" | range)" "$(printf '%s\n' "${bare_rates[@]}" | range)"
printf 'termlynx-run harvest     : %6.2f s  %7.0f pages/s (%d loads)\n' "$h" "$(calc "$pages / $h")" "$pages"
printf 'wget -r                  : %6.2f s  %7.0f pages/s (%d pages)\n' "$w" "$(calc "$wget_pages / $w")" "$wget_pages"
printf 'bare fetch+parse loop    :           %7.0f pages/s\n' "$bare"
printf 'harvest against bare loop: %.2fx the time\n' "$(calc "($h / $pages) / (1 / $bare)")"
printf 'extraction of 2,000 pages: %6.2f s  %7.0f pages/s (each page and its page-rank request)\n' "$x" "$(calc "2000 / $x")"
printf 'extraction against bare  : %.2fx the time per page (%.2fx per load)\n' \
  "$(calc "($x / 2000) / (1 / $bare)")" "$(calc "($x / 4000) / (1 / $bare)")"
