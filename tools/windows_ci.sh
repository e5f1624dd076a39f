#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows build under Wine: its test suite, the same headless key scripts
# as the Linux build with byte-identical transcripts, screenshots and written
# files, the window under Xvfb started once and ended, and the release (zip
# and installer) installed, run and removed.
#
#   tools/windows_ci.sh LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]
#
# LINUX_BUILD_DIR holds a Linux build's programs (tools/test.sh build).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
linux="$(cd "$1" && pwd)"
windows="${2:-$root/build-windows}"
started=$(date +%s)
step() { printf -- '-- %s  [%d s]\n' "$1" $(( $(date +%s) - started )); }

step "cross-build"
"$root/tools/build_windows.sh" "$windows"
windows="$(cd "$windows" && pwd)"

# One Wine prefix of the build's own, made once; no Wine debug lines.
export WINEPREFIX="$windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    step "Wine prefix"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
fi

[[ -n "${KORV_WINDOWS_SKIP_SUITE:-}" ]] || {
step "test suite under Wine"
# Under load Wine now and then fails to start a test program at all (no
# output, 0.01 s); such a test runs a second time. The Linux builds run the
# same tests without a second chance, so a test that is itself unsteady
# still shows there.
ctest --test-dir "$windows" --output-on-failure --timeout 300 --repeat until-pass:2 \
    -j"${KORV_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# The same key script run by the Linux and the Windows program, each in a
# fresh copy of the game (master, pictures and questions side by side).
runs="$windows/same-runs"
rm -rf "$runs"
game_tree() {
    mkdir -p "$1"
    cp -r "$root/data/master" "$root/data/pictures" "$root/data/questions" "$1/"
}
same_run() { # NAME PROGRAM TIME KEYS
    local name="$1" program="$2" time="$3" keys="$4" side
    for side in linux windows; do
        local dir="$runs/$name/$side"
        game_tree "$dir/game"
        mkdir -p "$dir/shots"
        # The programs on the master disk, as the release has them (the set-up looks for the game there).
        if [[ $side == linux ]]; then
            cp "$linux"/{korvplay,korvplay-free,quizmake,korvset} "$dir/game/master/"
        else
            cp "$windows"/{korvplay,korvplay-free,quizmake,korvset}.exe "$windows/SDL2.dll" "$dir/game/master/"
        fi
        local run=("$linux/$program")
        [[ $side == windows ]] && run=(wine "$windows/$program.exe")
        (cd "$dir/game/master" &&
            "${run[@]}" --headless --time "$time" --type "$keys" --transcript ../../transcript.txt --shots ../../shots \
                >"$dir/stdout.txt" 2>"$dir/stderr.txt") || {
            echo "windows_ci: $name: the $side program failed:" >&2
            cat "$dir/stderr.txt" >&2
            exit 1
        }
    done
    # The set-up's launchers are each system's own (a shell script, a batch
    # file): they and the transcript lines that write them are compared apart.
    local launchers=(-x korvrun -x quizrun -x korvrun.bat -x quizrun.bat -x transcript.txt)
    for side in linux windows; do
        grep -v '^[0-9]* write "\(korv\|quiz\)run' "$runs/$name/$side/transcript.txt" >"$runs/$name/$side.transcript"
    done
    if ! diff -r -x korvplay -x korvplay-free -x quizmake -x korvset -x '*.exe' -x SDL2.dll "${launchers[@]}" \
        "$runs/$name/linux" "$runs/$name/windows" >"$runs/$name.diff" ||
       ! diff "$runs/$name/linux.transcript" "$runs/$name/windows.transcript" >>"$runs/$name.diff"; then
        echo "windows_ci: $name: the Windows run differs from the Linux run:" >&2
        head -40 "$runs/$name.diff" >&2
        exit 1
    fi
    [[ -s "$runs/$name/linux/transcript.txt" ]] || { echo "windows_ci: $name: empty transcript" >&2; exit 1; }
    echo "same bytes: $name ($(wc -l <"$runs/$name/linux/transcript.txt") transcript lines," \
         "$(find "$runs/$name/linux/shots" -type f | wc -l) shots)"
}

step "headless key scripts: the same bytes as on Linux"
# A road trip from Michigan to Illinois, to its arrival.
same_run road_trip korvplay 10:00:00.21 \
    "{Enter}{Space}{Enter}{shot start}wisconsin{Enter}illinois{Enter}{wait 1500}{shot arrived}{Esc}"
# The map walked with the arrow keys and the compass letters.
same_run map_walk korvplay 09:00:00.00 \
    "{Enter}{Space}{Enter}{Right}{Right}{Up}{shot walked}{Left}{Down}NSEW{shot compass}{Esc}{Esc}"
# The question game: right, three wrong tries, Esc.
same_run question_game korvplay 09:00:00.00 \
    "{Enter}{Space}{Space}{Space}{Space}{Enter}{Down}{Enter}{Up}{Up}{Enter}{shot asked}{Enter}{Enter}{Enter}{Esc}"
# The editor: a new set of two questions saved as MAPS on the question disk.
question() { printf '%s{Down}{Down}%s{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}' "$1" "$2"; }
same_run editor_save quizmake 09:00:00.00 \
    "{Enter}$(question 'Which state is the Lone Star State?' texas){Enter}$(question 'Which city is the capital of Alaska?' juneau)Y{Enter}{Esc}{Enter}{shot name}MAPS{Enter}{Enter}{wait 500}{shot saved}{Esc}"
# The set-up program: the locations edited and saved.
same_run korvset korvset 09:00:00.00 "{Right}{Right}X{shot edited}{Esc}"
# The Windows launchers are batch files on the game's real drive.
master_folder="$(winepath -w "$runs/korvset/windows/game/master")"
printf '%s\r\ncd %s\r\nkorvplay\r\n' "${master_folder:0:2}" "${master_folder:2}" >"$runs/korvrun.expected"
cmp -s "$runs/korvrun.expected" "$runs/korvset/windows/game/master/korvrun.bat" ||
    { echo "windows_ci: korvrun.bat is not the batch file for $master_folder" >&2; exit 1; }
echo "launchers: korvrun.bat and quizrun.bat on drive ${master_folder:0:2}"
for f in MAPS.QST; do
    [[ -f "$runs/editor_save/windows/game/questions/$f" ]] || { echo "windows_ci: quizmake saved no $f" >&2; exit 1; }
done

step "the window under Xvfb: started once and ended"
# The game's window comes up with the title; once its
# screenshot is taken the run is ended from outside (under Wine the window
# does not end on Esc at the menu as it does on Linux: see the README).
# Wine's server and desktop from the headless runs know no display: a fresh one starts with Xvfb's.
wineserver -k || true
wineserver -w
window="$windows/window-run"
rm -rf "$window"
game_tree "$window"
cp "$windows"/korvplay.exe "$windows/SDL2.dll" "$window/master/"
(cd "$window/master" &&
    exec timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" wine ./korvplay.exe --mute \
        --type "{wait 2000}{shot window}" --shots ../shots --transcript ../transcript.txt \
        >"$window/stdout.txt" 2>"$window/stderr.txt") &
window_run=$!
for _ in $(seq 120); do
    [[ -s "$window/shots/window.png" ]] && break
    kill -0 "$window_run" 2>/dev/null || break
    sleep 1
done
sleep 1
wineserver -k || true
wait "$window_run" || true
wineserver -w
[[ -s "$window/shots/window.png" ]] || { echo "windows_ci: the window made no screenshot:" >&2; cat "$window/stderr.txt" >&2; exit 1; }
grep -q 'picture "logo.dat" -> 1' "$window/transcript.txt" || { echo "windows_ci: the window showed no title" >&2; exit 1; }
echo "window: opened, showed the title, shot window.png, ended"

step "release: zip and installer"
"$root/tools/package_windows.sh" "$windows"

step "done"
