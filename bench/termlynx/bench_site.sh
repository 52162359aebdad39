# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the termlynx benchmarks: generates the 2,000-page site with the shared
# generator (once) and serves it with nginx on loopback, with a fixed page-rank
# answer at /pr/pagerank.php. Needs: root, data, work, port. Sets nginx_pid and
# stops nginx when the calling script exits.
mkdir -p "$work"
if [ ! -f "$work/site/p1999.html" ]; then
  mkdir -p "$work/site"
  g++ -O2 -std=c++17 "$data/gen_site.cpp" -o "$work/gen_site"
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
    location = /pr/pagerank.php {
      default_type text/html;
      return 200 "<html><body><p>PageRank: 3 /10</p></body></html>";
    }
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
trap 'kill $nginx_pid 2>/dev/null || true; wait $nginx_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do curl -fs -o /dev/null "http://127.0.0.1:$port/p0000.html" && break; sleep 0.1; done
