#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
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

# shellcheck source=lib/cpu_use.sh
source "$root/tools/lib/cpu_use.sh"
report_cpu_use "$pid" "$settle" "$seconds" "$max" "idle CPU while waiting for a key ($(basename "$1"))"
