#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures, in the window and headless, how long korvplay takes from the start
# of the title tune to the two-second pause after it ("delay 200") and to the
# main menu's picture, from the stamps of the transcript. The window should be
# within a tenth of a second of the headless run, whose clock is the tune's own.
#
#   tools/measure_title_time.sh [--runs N] [--max SECONDS] [--mute] [--build DIR]
#
# --runs N     window runs to measure (default 3)
# --max S      exit 1 when a window run differs from the headless one by more (default 0.1)
# --mute       the window without an audio device (the tune's ticks from the clock)
# DIR is the build directory holding an SDL build of korvplay (default: build).
# The game runs on the bundled master disk. Without a display it runs under
# xvfb-run. Without a sound device the window runs with --mute: SDL's dummy
# audio driver calls back on a coarse sleep and runs fast (the tune then ends
# some 0.6 s early), so its clock is no measure of the window's waits.
set -euo pipefail

runs=3
max=0.1
mute=()
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --max) max="$2"; shift 2 ;;
        --mute) mute=(--mute); shift ;;
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) echo "measure_title_time: unknown option $1" >&2; exit 2 ;;
    esac
done
program="$build/korvplay"
[[ -x "$program" ]] || { echo "measure_title_time: no $program (build the korvplay target)" >&2; exit 1; }
[[ -f "$root/data/master/car.pic" ]] || { echo "measure_title_time: no bundled master disk" >&2; exit 1; }

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --runs "$runs" --max "$max" "${mute[@]}" --build "$build"
fi
if [[ -z "${SDL_AUDIODRIVER:-}" ]] && ! ls /dev/snd/pcm* >/dev/null 2>&1 && [[ ${#mute[@]} -eq 0 ]]; then
    echo "no sound device: the window runs with --mute"
    mute=(--mute)
fi

work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$root/data/master/." "$work/"
rm -f "$work/define.kvd"
# The first key comes long after the menu is up, so the title tune plays to
# its end; then the exit item (six spaces and Enter) and a key end the run.
keys="{wait 2500}      {Enter}x"

# Seconds from the tune's start to "delay 200" and to the menu's picture, from a transcript.
times_of() {
    awk '
        / tune "/ && !t { t = $1 }
        / delay 200$/ && t && !d { d = $1 }
        / picture "menu1"/ && t && !m { m = $1 }
        END { if (!t || !d || !m) exit 1; printf "%.2f %.2f\n", (d - t) / 100, (m - t) / 100 }
    ' "$1"
}

(cd "$work" && "$program" --headless --type "$keys" --transcript headless.txt >/dev/null 2>&1) || true
read -r head_delay head_menu < <(times_of "$work/headless.txt") ||
    { echo "measure_title_time: the headless run did not reach the menu" >&2; exit 1; }
echo "headless: tune to delay 200 ${head_delay} s, to the menu ${head_menu} s"

worst=0
for ((i = 1; i <= runs; i++)); do
    rm -f "$work/window.txt"
    (cd "$work" && exec "$program" "${mute[@]}" --type "$keys" --transcript window.txt) >/dev/null 2>&1 &
    pid=$!
    # The run ends some 35 s in, after the exit tune; a window that hangs is stopped.
    for ((s = 0; s < 900; s++)); do
        [[ -d /proc/$pid ]] || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    read -r win_delay win_menu < <(times_of "$work/window.txt") ||
        { echo "measure_title_time: window run $i did not reach the menu" >&2; exit 1; }
    diff=$(awk -v a="$win_delay" -v b="$head_delay" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.2f", d }')
    worst=$(awk -v a="$diff" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
    echo "window ${mute[*]:-(audio)} run $i: tune to delay 200 ${win_delay} s, to the menu ${win_menu} s (${diff} s from headless)"
done
if awk -v w="$worst" -v m="$max" 'BEGIN { exit !(w > m) }'; then
    echo "measure_title_time: the window is ${worst} s off the headless run (more than ${max} s)" >&2
    exit 1
fi
echo "worst difference ${worst} s (at most ${max} s)"
