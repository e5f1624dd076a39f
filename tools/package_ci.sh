#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package as a packager and a new user meet it, run as root on a
# Debian 12 machine: validates the desktop files and the AppStream
# description, builds the package with dpkg-buildpackage, checks it with
# lintian (every tag, pedantic ones too), installs it, runs debian/tests with
# autopkgtest, and as an ordinary user with a fresh home, from a
# directory outside the installation, runs the installed korvplay headless
# to the main menu and back out and saves a question set with quizmake;
# checks that the set landed in that user's ~/.local/share/korvanto/questions/
# and that nothing under /usr changed; then removes the package.
#
#   tools/package_ci.sh [OUT_DIR]      (default: build/package; the .deb is kept there)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/package}"
mkdir -p "$out"
cd "$root"
[[ $(id -u) -eq 0 ]] || { echo "package_ci: run as root (it installs the package and adds a user)" >&2; exit 1; }
tools/install_packages.sh debhelper dpkg-dev lintian desktop-file-utils appstream autopkgtest
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- desktop files and AppStream description"
for f in desktop/*.desktop; do
    hints="$(desktop-file-validate "$f" 2>&1)" || fail "$f: $hints"
    [[ -z "$hints" ]] || fail "$f: $hints"
done
appstreamcli validate --no-net --pedantic desktop/*.metainfo.xml || fail "metainfo"

echo "-- dpkg-buildpackage"
version="$(dpkg-parsechangelog -S Version)"
arch="$(dpkg --print-architecture)"
deb="korvanto_${version}_${arch}.deb"
# The command README gives, the project's tests running in it; only the
# number of jobs comes from the environment.
tools/install_packages.sh $(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed '1s/^Build-Depends://; /^[A-Z]/d' |
    tr ',' '\n' | sed 's/<[^>]*>//g; s/(.*)//; s/ //g' | grep -v -e '^$' -e '^debhelper-compat$')
DEB_BUILD_OPTIONS="parallel=${KORV_JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b >"$out/dpkg-buildpackage.log" 2>&1 ||
    { tail -60 "$out/dpkg-buildpackage.log"; fail "dpkg-buildpackage"; }
grep -E "tests passed|tests failed" "$out/dpkg-buildpackage.log" | tail -1
for f in "../$deb" ../korvanto_"${version}"_"${arch}".{changes,buildinfo}; do mv -f "$f" "$out/"; done
dh_clean >/dev/null 2>&1 || true

echo "-- lintian"
lintian --fail-on error,warning,info,pedantic -EvIL +pedantic "$out/$deb" || fail "lintian reports tags"

echo "-- install"
apt-get install -y -qq "$out/$deb" >/dev/null
for p in korvplay korvplay-free quizmake korvset korvtool; do [[ -x "/usr/bin/$p" ]] || fail "/usr/bin/$p missing"; done
[[ -f /usr/share/man/man6/korvplay.6.gz && -f /usr/share/man/man1/korvtool.1.gz ]] || fail "man pages missing"

snapshot() { find /usr -xdev -printf '%p %s %m %T@\n' 2>/dev/null | sort; }
before="$(mktemp)"
after="$(mktemp)"
snapshot >"$before"

user="korvtest$$"
home="$(mktemp -d /tmp/korvanto-home-XXXXXX)"
rmdir "$home"
useradd --create-home --home-dir "$home" --shell /bin/bash "$user"
cleanup() {
    userdel --remove "$user" >/dev/null 2>&1 || true
    rm -rf "$home" "$before" "$after"
}
trap cleanup EXIT
as_user() {
    runuser -u "$user" -- env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
        bash -c "cd \"\$HOME\" && $1"
}

echo "-- the game, as $user in $home"
# The title tune, the main menu, then the seventh item: the exit.
as_user 'korvplay --headless --type "{wait 2500}{Space}{Space}{Space}{Space}{Space}{Space}{Enter}" --transcript game.txt' ||
    fail "korvplay ended with $?"
grep -q 'picture "menu1" -> 1' "$home/game.txt" || fail "korvplay did not reach its main menu"
grep -q 'picture "exit.pic"' "$home/game.txt" || fail "korvplay did not leave through its exit screen"
[[ "$(tail -1 "$home/game.txt")" == *"exit 0" ]] || fail "korvplay: $(tail -1 "$home/game.txt")"

echo "-- the question editor"
question() { echo "$1{Down}{Down}$2{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}"; }
keys="{Enter}$(question "Which state is the Lone Star State?" texas)Y{Enter}{Esc}{Enter}PACKAGE{Enter}{Enter}"
as_user "quizmake --headless --type '$keys' --transcript editor.txt" || fail "quizmake ended with $?"
set_file="$home/.local/share/korvanto/questions/PACKAGE.QST"
[[ -f "$set_file" && $(stat -c %s "$set_file") -eq 256 ]] || fail "the set is not in $set_file"
[[ "$(stat -c %U "$set_file")" == "$user" ]] || fail "the set does not belong to $user"

snapshot >"$after"
diff -q "$before" "$after" >/dev/null || { diff "$before" "$after" | head; fail "something under /usr changed"; }
echo "   nothing under /usr changed; the set is in ~/.local/share/korvanto/questions/"

echo "-- autopkgtest (debian/tests) with the installed package"
autopkgtest --no-built-binaries "$out/$deb" "$root" -- null >"$out/autopkgtest.log" 2>&1 ||
    { tail -30 "$out/autopkgtest.log"; fail "autopkgtest"; }
grep -E "^installed-game" "$out/autopkgtest.log"

echo "-- remove"
apt-get remove -y -qq --purge korvanto >/dev/null
[[ ! -e /usr/bin/korvplay && ! -e /usr/share/korvanto ]] || fail "the package left files behind"
echo "package: built, lintian-clean, installed, used and removed"
