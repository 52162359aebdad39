#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves a generated 2,000-page site with nginx on loopback and compares the
# browser engine's sequential loads with a bare libcurl + libxml2 loop.
# usage: bench/termlynx/run_fetch_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
data=${BENCH_DATA:-$root/../shared/bench-data}
work=${BENCH_WORK:-/tmp/termlynx-bench}
port=${BENCH_PORT:-18089}
source "$root/bench/termlynx/bench_site.sh"

"$build/bench/termlynx/termlynx_fetch_compare" "http://127.0.0.1:$port/" 2000 3
