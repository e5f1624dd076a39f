#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window on a bare Xvfb server (no window manager):
#  - korvplay --fullscreen covers the whole screen (before, the window kept
#    its size and only the lower-left part of the picture showed); the screen
#    is saved as OUT_DIR/fullscreen.png to look at (with xwd and netpbm);
#  - the window's title is "Korvanto", quizmake's "Korvanto — question editor",
#    and it has the game's icon;
#  - --scale larger than the screen is clamped with a one-line note;
#  - --mute opens no audio device (no complaint about a missing one);
#  - the settings file is written on the first run, and a bad line in it
#    is a one-line warning naming file and line;
#  - with no display at all: a one-line error suggesting --headless, exit 1;
#  - with no sound card: none of ALSA's own lines, unless asked for;
#  - a window loads eSpeak NG only with --read-aloud, which then says the
#    title and the main menu (the words, and speech in a WAV file), and on a
#    machine where it cannot speak, or (as root, the library hidden in a
#    mount namespace) without it, it says so in one line and plays on
#    (skipped when libespeak-ng.so.1 is not installed).
#
#   tools/window_checks.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
out="${2:-$build/window-checks}"
mkdir -p "$out"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cd "$root/data/master"

# window PROGRAM TITLE ARGS...: starts the program, waits for its window and
# leaves its geometry in $geometry; the program runs on as $program_pid.
window() {
    local program="$1" title="$2"
    shift 2
    DISPLAY="$display" SDL_AUDIODRIVER="${audio:-dummy}" timeout 20 "$build/$program" "$@" >"$work/stderr" 2>&1 &
    program_pid=$!
    geometry=""
    for _ in $(seq 80); do
        sleep 0.1
        geometry="$(DISPLAY="$display" xwininfo -root -tree |
            sed -n "s/.*\"$title\": ([^)]*)  *\([0-9x+-]*\).*/\1/p" | head -1)"
        if [[ -n "$geometry" && ( -z "${want:-}" || "$geometry" == $want ) ]]; then break; fi
    done
    return 0
}
stop() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}

want="1280x960+0+0" window korvplay Korvanto --fullscreen --mute
sleep 1
if command -v xwd >/dev/null && command -v xwdtopnm >/dev/null; then
    DISPLAY="$display" xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/fullscreen.png" &&
        echo "     screen saved: $out/fullscreen.png"
fi
stop
[[ "$geometry" == "1280x960+0+0" ]] && ok "fullscreen covers the whole screen ($geometry)" ||
    fail "the fullscreen window is '$geometry', not the whole 1280x960 screen"
[[ -f "$XDG_CONFIG_HOME/korvanto/korvanto.conf" ]] && grep -q '^volume = 50$' "$XDG_CONFIG_HOME/korvanto/korvanto.conf" &&
    ok "the settings file was written with its defaults" || fail "no settings file written"

audio=nonexistent window korvplay Korvanto --mute
stop
! grep -q "no sound" "$work/stderr" && ok "--mute opens no audio device" ||
    fail "--mute tried the audio device: $(cat "$work/stderr")"
audio=nonexistent window korvplay Korvanto
stop
grep -q "no sound" "$work/stderr" && ok "without --mute the missing audio device is noted" ||
    fail "no note about the missing audio device"

want="" window quizmake "Korvanto — question editor" --mute
for _ in $(seq 30); do
    icon="$(DISPLAY="$display" xprop -name "Korvanto — question editor" _NET_WM_ICON 2>/dev/null | head -c 200 || true)"
    [[ "$icon" == *"Icon ("* ]] && break
    sleep 0.1
done
stop
[[ "$icon" == *"_NET_WM_ICON(CARDINAL)"*"Icon ("* ]] && ok "the window has the game's icon" || fail "no window icon: $icon"
[[ -n "$geometry" ]] && ok "quizmake's window is titled 'Korvanto — question editor'" || fail "no window 'Korvanto — question editor'"

window korvplay Korvanto --mute --scale 16
stop
[[ "$(grep -c "" "$work/stderr")" -eq 1 ]] && grep -q -- "--scale 16 is larger than the screen" "$work/stderr" &&
    [[ "$geometry" != 5120x* ]] && ok "--scale 16 clamped to $geometry: $(cat "$work/stderr")" ||
    fail "--scale 16: '$geometry', $(cat "$work/stderr")"

printf 'volume = loud\nscale = 2\n' >"$XDG_CONFIG_HOME/korvanto/korvanto.conf"
want="640x480+*" window korvplay Korvanto --mute
stop
grep -q "korvanto.conf:1: bad value for volume: loud" "$work/stderr" && [[ "$geometry" == 640x480* ]] &&
    ok "a bad line is a warning naming file and line; the rest is used ($geometry)" ||
    fail "settings file: '$geometry', $(cat "$work/stderr")"

rm -f "$XDG_CONFIG_HOME/korvanto/korvanto.conf"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= XDG_RUNTIME_DIR="$work" timeout 10 "$build/korvplay" --mute \
    >"$work/stdout" 2>"$work/stderr" || status=$?
[[ $status -eq 1 ]] && grep -q -- "--headless" "$work/stderr" && [[ $(wc -l <"$work/stderr") -eq 1 ]] &&
    ok "no display: exit 1, one line: $(cat "$work/stderr")" ||
    fail "no display: exit $status, $(cat "$work/stderr")"

# A machine without a sound card: ALSA's own complaints stay out of the
# terminal, the program says it in one line; asked for, they show.
audio=alsa window korvplay Korvanto
stop
! grep -q "^ALSA lib" "$work/stderr" && [[ $(wc -l <"$work/stderr") -le 1 ]] &&
    ok "no sound card: $(cat "$work/stderr")" || fail "no sound card: $(cat "$work/stderr")"
KORVANTO_LIBRARY_MESSAGES=1 audio=alsa window korvplay Korvanto
stop
grep -q "^ALSA lib" "$work/stderr" && ok "KORVANTO_LIBRARY_MESSAGES=1 shows ALSA's own lines" ||
    fail "KORVANTO_LIBRARY_MESSAGES=1: $(cat "$work/stderr")"

# Read-aloud: the library only when asked for; what it says.
# (The program runs under timeout: its pid is timeout's child's.)
maps_of() {
    local pid
    pid="$(pgrep -P "$program_pid" | head -1)"
    if [[ -z "$pid" ]]; then
        echo "no process"
        return
    fi
    grep -c "libespeak-ng" "/proc/$pid/maps" 2>/dev/null || true
}
want="" window korvplay Korvanto --mute
sleep 0.5
loaded="$(maps_of)"
stop
[[ "$loaded" == 0 ]] && ok "a window without --read-aloud does not load eSpeak NG" ||
    fail "a window without --read-aloud has libespeak-ng mapped ($loaded)"
if /sbin/ldconfig -p 2>/dev/null | grep -q "libespeak-ng.so.1 "; then
    KORVANTO_READ_ALOUD_LOG="$work/said.txt" KORVANTO_READ_ALOUD_WAV="$out/read-aloud.wav" \
        want="" window korvplay Korvanto --mute --read-aloud --type "{wait 300}{Enter}{wait 300}{Space}"
    for _ in $(seq 100); do grep -q "^Road trip: states$" "$work/said.txt" 2>/dev/null && break; sleep 0.1; done
    loaded="$(maps_of)"
    stop
    wav_bytes=$(stat -c %s "$out/read-aloud.wav" 2>/dev/null || echo 0)
    [[ "$loaded" -gt 0 ]] && grep -qx "Korvanto, the fifty United States. A key goes on to the main menu." "$work/said.txt" &&
        grep -qx "Main menu: Explore the map: states. Space moves the arrow, Return chooses." "$work/said.txt" &&
        grep -qx "Road trip: states" "$work/said.txt" && [[ $wav_bytes -gt 100000 ]] &&
        ok "--read-aloud says the title and the menu's items ($wav_bytes bytes of speech: $out/read-aloud.wav)" ||
        fail "--read-aloud: loaded $loaded, $wav_bytes bytes, said: $(cat "$work/said.txt" 2>/dev/null)"
    # Through the sound device: it speaks, or (no sound card) one line and the game goes on.
    want="" window korvplay Korvanto --mute --read-aloud
    alive=no
    sleep 1
    kill -0 "$program_pid" 2>/dev/null && alive=yes
    stop
    ! grep -q "^ALSA lib\|^error:" "$work/stderr" && [[ $(wc -l <"$work/stderr") -le 1 ]] && [[ $alive == yes ]] &&
        ok "--read-aloud on this machine's sound: ${geometry:+the window runs}, '$(cat "$work/stderr")'" ||
        fail "--read-aloud on this machine's sound: running $alive, $(cat "$work/stderr")"
    # Without the library (hidden in a mount namespace of its own, as root):
    # one line, and the game runs on until it is stopped.
    lib="$(readlink -f "$(/sbin/ldconfig -p | sed -n 's/.*libespeak-ng\.so\.1 .*=> //p' | head -1)")"
    if [[ $(id -u) -eq 0 && -f "$lib" ]] && unshare --mount true 2>/dev/null; then
        status=0
        unshare --mount sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh "$lib" \
            env DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 4 "$build/korvplay" --mute --read-aloud \
            >"$work/stdout" 2>"$work/stderr" || status=$?
        [[ $status -eq 124 && $(wc -l <"$work/stderr") -eq 1 ]] && grep -q "eSpeak NG is not installed" "$work/stderr" &&
            ok "--read-aloud without the library: one line, the game plays on: $(cat "$work/stderr")" ||
            fail "--read-aloud without the library: exit $status, $(cat "$work/stderr")"
    else
        echo "skip --read-aloud without the library: needs root and unshare"
    fi
else
    echo "skip --read-aloud: libespeak-ng.so.1 is not installed"
fi

[[ $failures -eq 0 ]] || exit 1
