#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Serves the web page (web/, built by tools/build_web.sh) on this machine:
#
#   tools/serve_web.sh [PORT]      (default 8000; then open http://localhost:PORT/)
#
# Any static file server will do; this one is Python's.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8000}"
if [[ ! -f "$root/web/build/korvplay.js" ]]; then
    echo "serve_web: web/build is empty: run tools/build_web.sh first" >&2
    exit 1
fi
echo "serve_web: http://localhost:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/web"
