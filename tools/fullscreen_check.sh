#!/usr/bin/env bash
# Fullscreen with no window manager: korvplay --fullscreen on a bare Xvfb
# server must cover the whole screen (before, the window kept its size and
# only the lower-left part of the picture showed). Saves the screen as
# OUT_DIR/fullscreen.png (with xwd and netpbm, when there) to look at.
#
#   tools/fullscreen_check.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
out="${2:-$build/fullscreen-check}"
mkdir -p "$out"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

cd "$root/data/master"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" timeout 15 "$build/korvplay" --fullscreen --mute \
    >"$work/stderr" 2>&1 &
game=$!
geometry=""
for _ in $(seq 60); do
    sleep 0.1
    geometry="$(xwininfo -root -tree | sed -n 's/.*"Korvanto": ([^)]*)  *\([0-9x+-]*\).*/\1/p' | head -1)"
    [[ "$geometry" == "1280x960+0+0" ]] && break
done
sleep 1
if command -v xwd >/dev/null && command -v xwdtopnm >/dev/null; then
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/fullscreen.png" && echo "screen saved: $out/fullscreen.png"
fi
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
if [[ "$geometry" != "1280x960+0+0" ]]; then
    echo "FAIL: the fullscreen window is '$geometry', not the whole 1280x960 screen" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "ok   fullscreen covers the whole screen with no window manager ($geometry)"
