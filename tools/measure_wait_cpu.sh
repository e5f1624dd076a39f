#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures how much CPU a program in the SDL window uses while it waits, side
# by side with the floor: korv-sdl-floor, a minimal SDL program with a window
# of the same size that blinks one cell through the window surface and keeps
# an audio device of the same format running, as every program's window does
# (its callback is the machine's timer).
#
#   tools/measure_wait_cpu.sh [--seconds N] [--max PERCENT] [--build DIR] CASE
#
#   blink   korvset's form: a text screen whose cursor blinks, waiting for a key
#   tune    korvplay's title tune playing while the game asks between polls of
#           the keyboard whether it still plays
#
# The figure is user + system time of all the program's threads (from
# /proc/PID/task/*/schedstat) over N seconds (default 8) after a settling
# time. With --max the script fails when the program's figure less the
# floor's is not below PERCENT. Without a display it runs under xvfb-run;
# without a sound device SDL's dummy audio driver is used.
set -euo pipefail

seconds=8
max=""
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --max) max="$2"; shift 2 ;;
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
        -*) echo "measure_wait_cpu: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
what="${1:-}"
case "$what" in
    blink|tune) ;;
    *) echo "measure_wait_cpu: say blink or tune (try --help)" >&2; exit 2 ;;
esac
for p in korvset korvplay korv-sdl-floor; do
    [[ -x "$build/$p" ]] || { echo "measure_wait_cpu: no $build/$p (build it)" >&2; exit 1; }
done

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --seconds "$seconds" ${max:+--max "$max"} --build "$build" "$what"
fi
if [[ -z "${SDL_AUDIODRIVER:-}" ]] && ! ls /dev/snd/pcm* >/dev/null 2>&1; then
    export SDL_AUDIODRIVER=dummy
fi

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The CPU time of every thread of PID, in nanoseconds.
cpu_ns() {
    local total=0 run rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r run rest <"$f" 2>/dev/null || continue
        total=$((total + run))
    done
    echo "$total"
}

# measure LABEL SETTLE DIR COMMAND...: prints the percentage of one core.
measure() {
    local label="$1" settle="$2" dir="$3"
    shift 3
    (cd "$dir" && exec "$@") >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "measure_wait_cpu: $label ended early" >&2; exit 1; }
    local before after start end
    before=$(cpu_ns "$pid")
    start=$(date +%s%N)
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t=$((after - before)) -v ns=$((end - start)) 'BEGIN { printf "%.2f", 100 * t / ns }'
}

late=$(( (seconds + 30) * 100 ))   # a key that comes after the measurement
case "$what" in
    blink)
        mkdir -p "$work/game"
        touch "$work/game/korvplay"   # the set-up runs beside the game
        floor=$(measure "the floor" 2 "$work" "$build/korv-sdl-floor" --audio)
        figure=$(measure "korvset" 3 "$work/game" "$build/korvset" --type "{wait $late}{Esc}")
        label="korvset's form with its blinking cursor"
        ;;
    tune)
        cp -r "$root/data/master" "$work/game"
        rm -f "$work/game/define.kvd"
        floor=$(measure "the floor" 2 "$work" "$build/korv-sdl-floor" --audio)
        # The logo's notes take five seconds; the title tune plays for some fifteen after them.
        (( seconds <= 12 )) || { echo "measure_wait_cpu: the title tune lasts about 15 s: at most 12 seconds" >&2; exit 2; }
        figure=$(measure "korvplay" 7 "$work/game" "$build/korvplay" --type "{wait $late}x")
        label="korvplay while its title tune plays"
        ;;
esac
excess=$(awk -v a="$figure" -v b="$floor" 'BEGIN { printf "%.2f", a - b }')
echo "$label: $figure % of one core over $seconds s; the floor $floor %; $excess % above it"
if [[ -n "$max" ]] && ! awk -v p="$excess" -v m="$max" 'BEGIN { exit !(p < m) }'; then
    echo "measure_wait_cpu: $label is $excess % above the floor, the limit is $max %" >&2
    exit 1
fi
