#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# An installed game on a read-only tree, used by two people with their own
# data directories: the first saves a new question set, edits a bundled one
# and deletes another (the editor's "making room" on a full disk), runs the
# set-up, and plays; the second sees only the bundled sets; the installed
# tree stays byte for byte as it was.
#
#   tests/install/read_only_overlay.sh BUILD_DIR
set -euo pipefail

build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/korvanto-overlay-XXXXXX")"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Installed in one place and moved to another: the programs find their disks from where they are.
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$prefix"
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before="$(snapshot)"
# The data credits go with the disks: every data licence and the statement that the data were changed.
credits="$prefix/share/doc/korvanto/CREDITS"
for needed in "CC BY 4.0" "creativecommons.org/licenses/by/4.0" "LGPL-3.0-or-later" "GSHHG" "GeoNames" \
    "2020 Census" "Natural Earth" "selected and changed"; do
    grep -q "$needed" "$credits" || fail "the installed CREDITS does not say $needed"
done

# Started from a directory that has nothing to do with the game.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
bin="$prefix/bin"
user1="$work/user1"
user2="$work/user2"
questions="$user1/korvanto/questions"

question() { echo "$1{Down}{Down}$2{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}"; }
new_set="{Enter}$(question "Which state is the Lone Star State?" texas){Enter}$(question "Which city is the capital of Alaska?" juneau)Y{Enter}{Esc}{Enter}"

run() {  # run USER_DIR TRANSCRIPT PROGRAM KEYS
    XDG_DATA_HOME="$1" "$bin/$3" --headless --type "$4" --transcript "$work/$2" >"$work/$2.out" 2>&1 ||
        fail "$3 ended with $? ($(cat "$work/$2.out"))"
}

# A full disk: a set of 512 bytes meets a file size limit of 300, the editor
# offers to make room, and the first set in the chooser (CAPCITY, bundled) is deleted.
(trap '' XFSZ; exec prlimit --fsize=300 env XDG_DATA_HOME="$user1" \
    "$bin/quizmake" --headless --type "${new_set}BIG{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}" >/dev/null 2>&1) ||
    fail "quizmake making room"
[[ -f "$questions/.wh.CAPCITY.QST" ]] || fail "no whiteout for the deleted CAPCITY"
[[ ! -e "$questions/BIG.QST" ]] || fail "the partly written BIG.QST stayed"

# A new set, MYSET, after the request for the question disk.
run "$user1" new.txt quizmake "${new_set}MYSET{Enter}{Enter}"
grep -q 'write "..\\\\questions\\\\MYSET.QST" 512' "$work/new.txt" || fail "MYSET not written"
[[ $(stat -c %s "$questions/MYSET.QST") -eq 512 ]] || fail "MYSET.QST is not in the user's layer"

# The first bundled set left (CAPITALS), its first question changed.
run "$user1" edit.txt quizmake "{Space}{Enter}{Enter}M{Enter}Changed{Esc}{Esc}Y{Enter}"
grep -q 'Loading CAPITALS' "$work/edit.txt" || fail "CAPITALS not edited"
grep -q 'Changed' "$questions/CAPITALS.QST" || fail "the edited CAPITALS is not in the user's layer"

# The set-up writes the locations and the launchers into the user's layer.
run "$user1" setup.txt korvset "{Esc}"
[[ "$(cat "$user1/korvanto/master/define.kvd")" == $'..\\pictures\\\r\n..\\questions\\\r' ]] ||
    fail "define.kvd: $(od -c "$user1/korvanto/master/define.kvd")"
[[ -x "$user1/korvanto/master/korvrun" && -x "$user1/korvanto/master/quizrun" ]] || fail "no launchers"

# The game lists the sets of both layers without the deleted one, and plays the new and the edited set.
menu_to_sets="{wait 2500}{Space}{Space}{Space}{Space}{Enter}"
run "$user1" play-new.txt korvplay "${menu_to_sets}{Space}{Space}{Enter}{Enter}"
listed() { grep -o 'text 5 [0-9]* [0-9] [0-9] 0 "[A-Z]*"' "$work/$1" | sed 's/.*"\(.*\)"/\1/' | sort -u | tr '\n' ' '; }
[[ "$(listed play-new.txt)" == "CAPITALS LANDMARK MYSET NEIGHBOR NICKNAME PARKS RIVERS SYMBOLS " ]] ||
    fail "sets listed: $(listed play-new.txt)"
grep -q 'text 0 23 3 0 0 "Which state is the Lone Star State?"' "$work/play-new.txt" || fail "MYSET not played"
run "$user1" play-edited.txt korvplay "${menu_to_sets}{Enter}{Enter}"
grep -q 'text 0 23 3 0 0 "Changed' "$work/play-edited.txt" || fail "the edited CAPITALS not played"

# The launcher starts the game on the same layers.
XDG_DATA_HOME="$user1" "$user1/korvanto/master/korvrun" --headless --type "${menu_to_sets}{Enter}" \
    --transcript "$work/launcher.txt" >/dev/null 2>&1 || fail "korvrun"
[[ "$(listed launcher.txt)" == "$(listed play-new.txt)" ]] || fail "korvrun lists: $(listed launcher.txt)"

# Another user has only the bundled sets.
run "$user2" other.txt korvplay "${menu_to_sets}{Enter}"
[[ "$(listed other.txt)" == "CAPCITY CAPITALS LANDMARK NEIGHBOR NICKNAME PARKS RIVERS SYMBOLS " ]] ||
    fail "second user's sets: $(listed other.txt)"
[[ ! -e "$user2/korvanto/questions" ]] || fail "reading made files for the second user"

[[ "$(snapshot)" == "$before" ]] || fail "the installed tree changed"
echo "read-only installed tree: all checks passed"
