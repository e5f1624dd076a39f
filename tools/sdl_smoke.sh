#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window smoke run: korv-sdl-smoke opens the SDL window, draws, sounds a
# tone, and reads a key that a key script types a second later. Checks the
# exit code, the transcript and the screenshot, with and without a sound
# device (SDL's dummy audio driver makes the audio callback run the timer).
#
#   tools/sdl_smoke.sh [BUILD_DIR]      (default: build)
#
# Without a display the runs go under xvfb-run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
program="$build/korv-sdl-smoke"
[[ -x "$program" ]] || { echo "sdl_smoke: $program is not built (configure with -DKORV_SDL=ON)" >&2; exit 1; }

run() {
    if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failures=0

check_run() {
    local what="$1" audio="$2" script="$3" expected="$4"
    local status=0
    SDL_AUDIODRIVER="$audio" run timeout 60 "$program" --type "$script" --shots "$out" \
        --transcript "$out/transcript.txt" 2>"$out/stderr.txt" || status=$?
    if [[ "$status" -ne "$expected" ]]; then
        echo "FAIL $what: exit code $status, expected $expected"
        sed 's/^/    /' "$out/stderr.txt"
        failures=$((failures + 1))
        return
    fi
    echo "ok   $what (exit code $status)"
}

check_run "window, no sound device, key x" "none" "{wait 100}x{shot smoke}" 0
grep -q '^0 mode 4$' "$out/transcript.txt" || { echo "FAIL transcript lacks the mode change"; failures=$((failures + 1)); }
grep -q ' exit 0$' "$out/transcript.txt" || { echo "FAIL transcript lacks the exit"; failures=$((failures + 1)); }
# A PNG's signature and the width and height of its header: 320 x 200.
png_head="$(head -c 24 "$out/smoke.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')"
if [[ "$png_head" == 89504e470d0a1a0a0000000d4948445200000140000000c8 ]]; then
    echo "ok   screenshot of the window's screen"
else
    echo "FAIL no 320x200 screenshot"; failures=$((failures + 1))
fi
check_run "window, timer on the audio callback, key x" "dummy" "{wait 100}x" 0
check_run "window, another key is told apart" "dummy" "{wait 100}y" 3

if [[ "$failures" -ne 0 ]]; then
    echo "sdl_smoke: $failures check(s) failed"
    exit 1
fi
echo "sdl_smoke: all checks passed"
