#!/usr/bin/env bash
# Measures how much CPU a program in the SDL window uses while it waits for a
# key: starts it with a key script whose only key comes after the measurement,
# lets it settle, and reads its user + system time from /proc/PID/stat.
#
#   tools/measure_idle_cpu.sh [--seconds N] [--max PERCENT] [PROGRAM [ARGS...]]
#
# PROGRAM defaults to build/korv-sdl-smoke (which draws and then waits for a
# key). Without a display the measurement runs under xvfb-run. With --max the
# script fails when the figure is not below PERCENT.
set -euo pipefail

seconds=10
max=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --max) max="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) break ;;
    esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -eq 0 ]]; then set -- "$root/build/korv-sdl-smoke"; fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --seconds "$seconds" ${max:+--max "$max"} "$@"
fi

settle=2
# The one key comes well after the measurement, so the program waits throughout.
wait_hundredths=$(( (settle + seconds + 3) * 100 ))
"$@" --type "{wait $wait_hundredths}x" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

cpu_ticks() {
    # Fields after the command name (which may hold spaces): utime is the 12th, stime the 13th.
    local stat
    stat="$(cat "/proc/$pid/stat")"
    stat="${stat##*) }"
    read -r -a f <<<"$stat"
    echo $(( f[11] + f[12] ))
}

sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "measure_idle_cpu: the program ended early" >&2; exit 1; }
before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
end_ns=$(date +%s%N)
hz=$(getconf CLK_TCK)

percent=$(awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
echo "idle CPU while waiting for a key: $percent % of one core over $seconds s ($(basename "$1"))"
if [[ -n "$max" ]] && ! awk -v p="$percent" -v m="$max" 'BEGIN { exit !(p < m) }'; then
    echo "measure_idle_cpu: above the limit of $max %" >&2
    exit 1
fi
