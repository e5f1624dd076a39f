#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows release from a Windows build (tools/build_windows.sh):
# korvanto-windows-VERSION.zip and korvanto-windows-VERSION-setup.exe (NSIS,
# per user, 64-bit) in BUILD_DIR/release, each installed, run and removed
# under Wine.
#
#   tools/package_windows.sh [BUILD_DIR]     (default: build-windows)
#
# The game is one folder: master\ (the programs beside the master disk's
# files, as on the original master disk, and SDL2.dll), pictures\ and
# questions\ (the other disks), licences\ and the credits.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-windows}" && pwd)"
prefix="${KORV_WINDOWS_DEPS:-$build/deps}/prefix"
version="$(sed -n 's/^project(korvanto VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="korvanto-windows-$version"
out="$build/release"
stage="$out/$name"
export WINEPREFIX="${WINEPREFIX:-$build/wine}" WINEDEBUG=-all

rm -rf "$out"
mkdir -p "$stage/master" "$stage/licences"
cp "$root"/data/master/* "$stage/master/"
cp -r "$root/data/pictures" "$root/data/questions" "$stage/"
for program in korvplay korvplay-free quizmake korvset; do
    cp "$build/$program.exe" "$stage/master/"
    x86_64-w64-mingw32-strip "$stage/master/$program.exe"
done
cp "$build/SDL2.dll" "$stage/master/"
# The licences of everything in the programs: ours, SDL2, libpng, zlib and
# the MinGW-w64 runtime (its CRT start-up code and winpthreads) with GCC's
# runtime libraries under the GCC Runtime Library Exception.
cp "$root/LICENSE" "$stage/licences/COPYING.txt"
cp "$prefix/licences/SDL2.txt" "$prefix/licences/libpng.txt" "$stage/licences/"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licences/zlib.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime-libraries.txt"
cp "$root/data/CREDITS" "$stage/CREDITS.txt"
cat >"$stage/README.txt" <<TEXT
Korvanto $version for Windows (64-bit)

Start master\\korvplay.exe for the game, master\\quizmake.exe for the question
editor and master\\korvset.exe to set up where the disks are. The programs
keep their files in these folders; settings and screenshots go to
%APPDATA%\\korvanto. Run a program with --help (in a command prompt) for its
options, such as --headless with a key script.

Korvanto is free software under the GNU General Public License, version 2 or
later (licences\\COPYING.txt); the other licences are in licences\\, the
sources of the data in CREDITS.txt.
TEXT
# Text for Windows: CR LF.
sed -i 's/$/\r/' "$stage/README.txt"

(cd "$out" && zip -qr "$name.zip" "$name")
echo "zip: $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KiB)"

# The uninstaller removes exactly what was installed.
files="$out/installed-files.nsh"
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|') >"$files"
(cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|') >>"$files"
makensis -V2 -DVERSION="$version" -DSOURCE="$stage" -DOUTFILE="$out/$name-setup.exe" -DFILES="$files" \
    "$root/tools/windows/korvanto.nsi" >/dev/null
echo "installer: $out/$name-setup.exe ($(du -k "$out/$name-setup.exe" | cut -f1) KiB)"

# A short headless game in a folder of the release: the logo loads and the program ends.
check_run() { # MASTER_FOLDER WHAT
    local t="$out/check-run.txt"
    rm -f "$t"
    (cd "$1" && wine ./korvplay.exe --headless --type "{wait 300}{Esc}" --transcript "$(winepath -w "$t")") >/dev/null
    grep -q 'load "logo.dat" 16006 0 -> 1' "$t" && grep -q '^[0-9]* exit 0$' "$t" ||
        { echo "package_windows: the game of the $2 did not run" >&2; exit 1; }
    wine "$1/korvplay.exe" --version | grep -q "korvplay (Korvanto) $version" ||
        { echo "package_windows: --version of the $2" >&2; exit 1; }
}

unzipped="$out/unzipped"
mkdir -p "$unzipped"
(cd "$unzipped" && unzip -q "$out/$name.zip")
check_run "$unzipped/$name/master" zip
rm -rf "$unzipped"
echo "zip: unpacked, played, removed"

wine "$out/$name-setup.exe" /S
wineserver -w
local_app_data="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")"
app_data="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")"
installed="$local_app_data/Programs/Korvanto"
menu="$app_data/Microsoft/Windows/Start Menu/Programs/Korvanto"
for f in "$installed/master/korvplay.exe" "$installed/master/SDL2.dll" "$installed/uninstall.exe" \
         "$menu/Korvanto.lnk" "$menu/Korvanto question editor.lnk"; do
    [[ -f "$f" ]] || { echo "package_windows: the installer left no $f" >&2; exit 1; }
done
check_run "$installed/master" installer
# A set the user saved stays when the game is removed.
echo "mine" >"$installed/questions/MINE.QST"
wine "$installed/uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[[ ! -e "$installed/master" && ! -e "$menu" && ! -e "$installed/uninstall.exe" ]] ||
    { echo "package_windows: the uninstaller left the game behind" >&2; find "$installed" "$menu" >&2 || true; exit 1; }
[[ -f "$installed/questions/MINE.QST" ]] || { echo "package_windows: the uninstaller removed a user's set" >&2; exit 1; }
rm -rf "$installed"
echo "installer: installed, played, removed (the user's own set kept)"
