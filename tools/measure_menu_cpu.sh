#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures how much CPU korvplay uses in its SDL window while it waits at the
# main menu. A key typed during the logo cuts the start-up short (the logo's
# notes stop, the title tune is stopped at once and the key is discarded), so
# the menu is up after about two seconds; the measurement starts after a
# settling time and reads the program's user + system time from /proc/PID/stat.
#
#   tools/measure_menu_cpu.sh [--seconds N] [--max PERCENT] [--build DIR]
#
# DIR is the build directory holding an SDL build of korvplay (default: build).
# The game runs on the bundled master disk (data/master) when it is there,
# else on a few small pictures made for the run. Without a display it runs
# under xvfb-run; without a sound device SDL's dummy audio driver is used.
set -euo pipefail

seconds=10
max=""
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --max) max="$2"; shift 2 ;;
        --build) build="$(cd "$2" && pwd)"; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
        *) echo "measure_menu_cpu: unknown option $1" >&2; exit 2 ;;
    esac
done
program="$build/korvplay"
[[ -x "$program" ]] || { echo "measure_menu_cpu: no $program (build the korvplay target)" >&2; exit 1; }

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --seconds "$seconds" ${max:+--max "$max"} --build "$build"
fi
if [[ -z "${SDL_AUDIODRIVER:-}" ]] && ! ls /dev/snd/pcm* >/dev/null 2>&1; then
    export SDL_AUDIODRIVER=dummy
fi

disk="$(mktemp -d)"
trap 'rm -rf "$disk"' EXIT
if [[ -f "$root/data/master/menu1" ]]; then
    cp -r "$root/data/master/." "$disk/"
    rm -f "$disk/define.kvd"
    what="the bundled master disk"
else
    python3 - "$disk" <<'PY'
import struct, sys, os
d = sys.argv[1]
def plain(w, h, fill):
    return struct.pack('<HHH', w, h, 0) + bytes([fill]) * (w // 4 * h)
def packed(w, h, fill):
    n = w // 4 * h
    return struct.pack('<HH', 0, 6 + n) + struct.pack('<HHH', w, h, 0) + bytes([n - 1]) + bytes([fill]) * n
files = {'menu1': plain(320, 200, 0x1B), 'menu2': plain(320, 200, 0x2D), 'arrow': plain(32, 3, 0xFF),
         'auto': plain(8, 4, 0xAA), 'logo.dat': packed(16, 2, 0x55), 'car.pic': packed(16, 2, 0xAA),
         'exit.pic': packed(16, 2, 0xFF)}
for name, data in files.items():
    open(os.path.join(d, name), 'wb').write(data)
PY
    what="small generated pictures"
fi

settle=5
# The one later key comes well after the measurement, so the menu waits throughout.
wait_hundredths=$(( (settle + seconds + 5) * 100 ))
(cd "$disk" && exec "$program" --type "{wait 10}x{wait $wait_hundredths}{Esc}") >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$disk"' EXIT

# shellcheck source=lib/cpu_use.sh
source "$root/tools/lib/cpu_use.sh"
report_cpu_use "$pid" "$settle" "$seconds" "$max" "korvplay at the main menu ($what)"
