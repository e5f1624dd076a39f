#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web page's browser test, whole: installs what it needs (Debian's
# emscripten, node-acorn, chromium, firefox-esr, webkit2gtk-driver, xvfb and
# poppler-utils, whose pdftotext reads the printed worksheets back;
# playwright-core and puppeteer-core from npm), builds the page, serves it on
# localhost and runs tests/web in Chromium (the desktop page, the layouts of
# phones, tablets, touch laptops and 400 % zoom, offline use, sets shared by
# a link, keyboard and screen-reader use), in Firefox ESR through WebDriver
# BiDi and in WebKitGTK through WebKitWebDriver (program links, the title
# without a key, the live region), on a virtual display when there is none;
# then the release zip unpacked on a plain static server. Screenshots (the phone and tablet
# layouts among them), the transcript of a failing step and
# measurements.json go to build/web-artifacts/.
#
#   tools/web_ci.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
started=$(date +%s)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

needed=()
command -v chromium >/dev/null || needed+=(chromium)
command -v node >/dev/null || needed+=(nodejs)
command -v npm >/dev/null || needed+=(npm)
command -v python3 >/dev/null || needed+=(python3)
command -v WebKitWebDriver >/dev/null || needed+=(webkit2gtk-driver)
command -v firefox-esr >/dev/null || needed+=(firefox-esr)
command -v xvfb-run >/dev/null || needed+=(xvfb xauth)
command -v pdftotext >/dev/null || needed+=(poppler-utils)
if [[ ${#needed[@]} -gt 0 ]]; then
    echo "web_ci: installing ${needed[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${needed[@]}" >/dev/null
fi

"$root/tools/build_web.sh"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
"$root/tools/serve_web.sh" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.2
done

mkdir -p "$root/build/web-artifacts"
# Each test file adds its measurements: start from none.
rm -f "$root/build/web-artifacts/measurements.json"
status=0
display=()
[[ -n "${DISPLAY:-}" ]] || display=(xvfb-run -a)
KORV_WEB_URL="http://127.0.0.1:$port" "${display[@]}" node --test --test-concurrency=1 "$root/tests/web/" || status=$?
# The page's live region against the cases the window's read-aloud is held to.
node "$root/tests/records/live_region_cases.mjs" || status=$?
# The release zip as a school gets it: unpacked, served by a plain static
# server, checked and played.
version="$(sed -n 's/^project(korvanto VERSION \([^ ]*\).*/\1/p' "$root/CMakeLists.txt")"
release_dir="$(mktemp -d)"
(cd "$release_dir" && python3 -m zipfile -e "$root/build/korvanto-web-$version.zip" .)
release_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$release_port" --bind 127.0.0.1 --directory "$release_dir/korvanto-web-$version" >/dev/null 2>&1 &
release_server=$!
trap 'kill "$server" "$release_server" 2>/dev/null || true; rm -rf "$release_dir"' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$release_port/')" 2>/dev/null && break
    sleep 0.2
done
KORV_WEB_URL="http://127.0.0.1:$release_port" KORV_WEB_RELEASE="$release_dir/korvanto-web-$version" \
    node --test "$root/tests/web/release_zip.mjs" || status=$?
# The page waiting at the main menu, beside a static page.
KORV_WEB_URL="http://127.0.0.1:$port" node "$root/tools/measure_web_cpu.mjs" --seconds 10 --max-ratio 2 --max-tune-ratio 2.5 || status=$?
echo "web_ci: $(( $(date +%s) - started )) s; artefacts in $root/build/web-artifacts"
exit "$status"
