#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web page: the three programs as WebAssembly and the bundled
# disks, into web/build/ (then serve web/ with tools/serve_web.sh), and the
# page as a release for any static web server, build/korvanto-web-VERSION.zip
# (the files with pre-compressed copies, a README, the credits, the licence).
#
#   tools/build_web.sh [--build DIR]
#
# DIR is the Emscripten build directory (default build-wasm). Installs
# Debian's emscripten (with node-acorn, which its JavaScript optimiser needs)
# and cmake when they are missing, with sudo when not run as root.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-wasm"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) echo "build_web: unknown option $1" >&2; exit 2 ;;
    esac
done

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

needed=()
command -v emcc >/dev/null || needed+=(emscripten)
dpkg -s node-acorn >/dev/null 2>&1 || needed+=(node-acorn)
command -v cmake >/dev/null || needed+=(cmake)
command -v make >/dev/null || needed+=(make)
command -v python3 >/dev/null || needed+=(python3)
command -v brotli >/dev/null || needed+=(brotli)
command -v npm >/dev/null || needed+=(npm)
if [[ ${#needed[@]} -gt 0 ]]; then
    echo "build_web: installing ${needed[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${needed[@]}" >/dev/null
fi

# Emscripten's optimiser runs on the Node.js found first on the PATH and
# finds acorn among the Node.js modules Debian installs.
acorn_dir="$(dpkg -L node-acorn | grep -m1 '/acorn$' || true)"
export NODE_PATH="${acorn_dir:+$(dirname "$acorn_dir")}${NODE_PATH:+:$NODE_PATH}"
if command -v node >/dev/null; then export EM_NODE_JS="$(command -v node)"; fi

jobs="${KORV_JOBS:-2}"
emcmake cmake -S "$root/hosts/web" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"

out="$root/web/build"
# What the page bundles from npm: the QR code maker (MIT), beside the programs.
(cd "$root/tools/web/page_packages" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cp "$root/tools/web/page_packages/node_modules/qrcode-generator/dist/qrcode.js" "$out/qrcode.js"
"$root/tools/web/offline_files.sh" "$root/web"
version="$(sed -n 's/^project(korvanto VERSION \([^ ]*\).*/\1/p' "$root/CMakeLists.txt")"
python3 "$root/tools/web/make_release_zip.py" "$root/web" "$root/build" "$version"
echo "build_web: the page is in $root/web (programs and disks in $out):"
for f in korvplay quizmake korvset; do
    printf '  %-9s %7d bytes wasm, %6d js\n' "$f" "$(stat -c %s "$out/$f.wasm")" "$(stat -c %s "$out/$f.js")"
done
printf '  disks     %7d bytes at the start, %d of pictures after the first frame\n' \
    "$(stat -c %s "$out/korvanto.data")" "$(stat -c %s "$out/korvanto_pictures.data")"
