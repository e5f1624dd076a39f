#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures what the programs in their SDL window cost on each screen, side by
# side with the floor: korv-sdl-floor, a minimal SDL program with a window of
# the same size that blinks one cell through the window surface, with an
# audio device of the same format running (sound) or none (muted). The
# program and its floor run at the same time, so that a busy machine weighs
# on both alike; every figure is a ratio to the floor.
#
#   tools/measure_wait_cpu.sh [--seconds N] [--max-ratio R] [--max-memory R]
#                             [--max-first-frame R] [--sound|--muted]
#                             [--build DIR] CASE... | all
#
#   menu     korvplay waiting at its main menu
#   title    korvplay while its title tune plays (it asks between polls of
#            the keyboard whether the tune still plays); at most 12 seconds
#   journey  korvplay waiting for the first answer of a journey
#   walk     korvplay waiting for a compass key in the map walk
#   editor   quizmake waiting at its menu
#   entry    quizmake's question entry, its cursor blinking
#   form     korvset's form, its cursor blinking
#   (blink and tune are the old names of form and title)
#
# Each case runs with sound and muted (--sound or --muted: only the one). The
# CPU figure is user + system time of all the process's threads (from
# /proc/PID/task/*/schedstat) over N seconds (default 8) after a settling
# time, as a percentage of one core. Each line also gives the resident memory
# and the threads of the program and the floor at the end, and the time from
# the start to the first present of each (taken by tools/floor/first_frame.c,
# preloaded into both). With --max-ratio the script fails when a CPU ratio is
# R or more; a difference of less than a hundredth of a percent of one core
# is below what the measurement resolves and counts as the floor.
# --max-memory and --max-first-frame bound the memory and first-frame ratios
# the same way. Without a display it runs under xvfb-run; without a sound
# device SDL's dummy audio driver is used.
set -euo pipefail

seconds=8
max_ratio=""
max_memory=""
max_first=""
modes=(sound muted)
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
args=("$@")
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --max-ratio) max_ratio="$2"; shift 2 ;;
        --max-memory) max_memory="$2"; shift 2 ;;
        --max-first-frame) max_first="$2"; shift 2 ;;
        --sound) modes=(sound); shift ;;
        --muted) modes=(muted); shift ;;
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        -h|--help) sed -n '2,35p' "$0"; exit 0 ;;
        -*) echo "measure_wait_cpu: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
cases=("$@")
[[ ${#cases[@]} -gt 0 ]] || { echo "measure_wait_cpu: name a case or all (try --help)" >&2; exit 2; }
[[ "${cases[*]}" == all ]] && cases=(menu title journey walk editor entry form)
for i in "${!cases[@]}"; do
    case "${cases[$i]}" in
        blink) cases[$i]=form ;;
        tune) cases[$i]=title ;;
        menu|title|journey|walk|editor|entry|form) ;;
        *) echo "measure_wait_cpu: no case ${cases[$i]} (try --help)" >&2; exit 2 ;;
    esac
done
if [[ " ${cases[*]} " == *" title "* ]] && (( seconds > 12 )); then
    echo "measure_wait_cpu: the title tune lasts about 15 s: at most 12 seconds" >&2
    exit 2
fi
for p in korvplay quizmake korvset korv-sdl-floor first_frame.so; do
    [[ -e "$build/$p" ]] || { echo "measure_wait_cpu: no $build/$p (build it)" >&2; exit 1; }
done

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${args[@]}"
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

# The game's directory beside its picture and question disks, as define.kvd has them.
cp -r "$root/data/master" "$root/data/pictures" "$root/data/questions" "$work/"
mkdir -p "$work/form"
touch "$work/form/korvplay"   # the set-up runs beside the game

# The CPU time of every thread of PID, in nanoseconds.
cpu_ns() {
    local total=0 run rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r run rest <"$f" 2>/dev/null || continue
        total=$((total + run))
    done
    echo "$total"
}

status_field() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

# start NAME DIR COMMAND...: starts it in the background with the first-frame
# probe; its pid in started_pid.
start() {
    local name="$1" dir="$2"
    shift 2
    rm -f "$work/$name.frame"
    date +%s%N >"$work/$name.start"
    (cd "$dir" && KORV_FIRST_FRAME_FILE="$work/$name.frame" LD_PRELOAD="$build/first_frame.so" exec "$@") \
        >/dev/null 2>&1 &
    started_pid=$!
    pids+=("$started_pid")
}

# measure CASE MODE: prints one line of the table and writes its three ratios to $work/ratios.
measure() {
    local what="$1" mode="$2" settle dir program mute=() floor_audio=() script
    local late=$(( (seconds + 40) * 100 ))   # a key that comes after the measurement
    [[ "$mode" == muted ]] && mute=(--mute) || floor_audio=(--audio)
    dir="$work/master"
    case "$what" in
        menu) program=korvplay settle=4 script="{wait 10}x{wait $late}{Esc}" ;;
        # The logo's notes take five seconds; the title tune plays for some fifteen after them.
        title) program=korvplay settle=7 script="{wait $late}x" ;;
        journey) program=korvplay settle=10 script="{wait 10}x{wait 300}{Space}{Enter}{wait $late}{Esc}" ;;
        walk) program=korvplay settle=6 script="{wait 10}x{wait 300}{Enter}{wait $late}{Esc}" ;;
        editor) program=quizmake settle=3 script="{wait $late}{Esc}" ;;
        entry) program=quizmake settle=3 script="{wait 100}{Enter}{wait $late}{Esc}" ;;
        form) program=korvset settle=3 script="{wait $late}{Esc}" dir="$work/form" ;;
    esac
    start floor "$work" "$build/korv-sdl-floor" "${floor_audio[@]}"
    local floor_pid=$started_pid
    start program "$dir" "$build/$program" "${mute[@]}" --type "$script"
    local pid=$started_pid
    sleep "$settle"
    for p in "$pid" "$floor_pid"; do
        kill -0 "$p" 2>/dev/null || { echo "measure_wait_cpu: $what ($mode) ended early" >&2; exit 1; }
    done
    local before floor_before after floor_after start_ns end_ns
    before=$(cpu_ns "$pid")
    floor_before=$(cpu_ns "$floor_pid")
    start_ns=$(date +%s%N)
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    floor_after=$(cpu_ns "$floor_pid")
    end_ns=$(date +%s%N)
    local rss floor_rss threads floor_threads
    rss=$(status_field "$pid" VmRSS)
    floor_rss=$(status_field "$floor_pid" VmRSS)
    threads=$(status_field "$pid" Threads)
    floor_threads=$(status_field "$floor_pid" Threads)
    kill "$pid" "$floor_pid" 2>/dev/null || true
    wait "$pid" "$floor_pid" 2>/dev/null || true
    local first=0 floor_first=0
    [[ -s "$work/program.frame" ]] && first=$(( ($(cat "$work/program.frame") - $(cat "$work/program.start")) / 1000 ))
    [[ -s "$work/floor.frame" ]] && floor_first=$(( ($(cat "$work/floor.frame") - $(cat "$work/floor.start")) / 1000 ))
    awk -v out="$work/ratios" -v t=$((after - before)) -v f=$((floor_after - floor_before)) \
        -v ns=$((end_ns - start_ns)) -v what="$what" -v mode="$mode" -v program="$program" \
        -v rss="$rss" -v frss="$floor_rss" -v th="$threads" -v fth="$floor_threads" \
        -v first="$first" -v ffirst="$floor_first" '
        BEGIN {
            p = 100 * t / ns; q = 100 * f / ns
            # Below a hundredth of a percent apart the two are the same to this measurement.
            ratio = (p - q < 0.01) ? (q > 0 ? p / q : 1) : p / q
            if (p - q < 0.01 && ratio > 1) ratio = 1
            mr = frss > 0 ? rss / frss : 0
            fr = ffirst > 0 ? first / ffirst : 0
            printf "%-8s %-6s %-9s %7.3f %7.3f %6.2f   %6.1f %6.1f %5.2f   %3d %3d   %6.1f %6.1f %5.2f\n",
                what, mode, program, p, q, ratio, rss / 1024, frss / 1024, mr, th, fth, first / 1000, ffirst / 1000, fr
            printf "%.3f %.3f %.3f\n", ratio, mr, fr > out
        }'
}

failed=0
check() {
    local label="$1" value="$2" bound="$3"
    [[ -n "$bound" ]] || return 0
    if ! awk -v v="$value" -v b="$bound" 'BEGIN { exit !(v < b) }'; then
        echo "measure_wait_cpu: $label is $value x the floor's, the limit is $bound x" >&2
        failed=1
    fi
}
printf '%-8s %-6s %-9s %7s %7s %6s   %6s %6s %5s   %3s %3s   %6s %6s %5s\n' case mode program "cpu %" floor ratio \
    "RSS MB" floor ratio thr flr "1st ms" floor ratio
for what in "${cases[@]}"; do
    for mode in "${modes[@]}"; do
        measure "$what" "$mode"
        read -r cpu_ratio memory_ratio first_ratio <"$work/ratios"
        check "$what ($mode): CPU" "$cpu_ratio" "$max_ratio"
        check "$what ($mode): resident memory" "$memory_ratio" "$max_memory"
        check "$what ($mode): first frame" "$first_ratio" "$max_first"
    done
done
echo "CPU: % of one core over $seconds s, the program and its floor side by side; RSS and threads at the end;"
echo "1st: from the start to the first present."
exit "$failed"
