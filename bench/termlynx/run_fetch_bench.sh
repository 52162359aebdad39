#!/usr/bin/env bash
# Serves a generated 2,000-page site with nginx on loopback and compares the
# browser engine's sequential loads with a bare libcurl + libxml2 loop.
# usage: bench/termlynx/run_fetch_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
data=${BENCH_DATA:-$root/../shared/bench-data}
work=${BENCH_WORK:-/tmp/termlynx-bench}
port=${BENCH_PORT:-18089}
mkdir -p "$work"

if [ ! -f "$work/site/p1999.html" ]; then
  g++ -O2 -std=c++17 "$data/gen_site.cpp" -o "$work/gen_site"
  mkdir -p "$work/site"
  "$work/gen_site" "$work/site/" 2000 >/dev/null
fi

cat > "$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
error_log $work/nginx-error.log;
pid $work/nginx.pid;
events { worker_connections 256; }
http {
  access_log off;
  types { text/html html; }
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$port;
    root $work/site;
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
trap 'kill $nginx_pid 2>/dev/null; wait $nginx_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do curl -fs -o /dev/null "http://127.0.0.1:$port/p0000.html" && break; sleep 0.1; done

"$build/bench/termlynx/termlynx_fetch_compare" "http://127.0.0.1:$port/" 2000 3
