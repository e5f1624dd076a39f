#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The user's folder of an installed game, case by case: private folders and
# files, no home, a file in the way, a read-only home, links in the folder
# (to a file: never written through; a folder: followed), and the start
# directories that are, or only look like, a master disk.
#
#   tests/install/user_folders.sh BUILD_DIR
set -euo pipefail

build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/korvanto-user-folders-XXXXXX")"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >/dev/null
bin="$work/prefix/bin"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

question() { echo "$1{Down}{Down}$2{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}"; }
new_set="{Enter}$(question "Which state is the Lone Star State?" texas)Y{Enter}{Esc}{Enter}"
# A new set MINE after the request for the question disk.
save_mine="${new_set}MINE{Enter}{Enter}"
# The same, where no question disk can be: the request, Esc, and No to saving.
save_nowhere="${new_set}MINE{Enter}{Enter}Y{Enter}NOWHERE{Enter}{Esc}N{Enter}"

# run NAME PROGRAM KEYS ENV...: exit code in $work/NAME.rc, stderr in NAME.err, transcript NAME.txt.
run() {
    local name=$1 program=$2 keys=$3
    shift 3
    set +e
    env "$@" "$bin/$program" --headless --type "$keys" --transcript "$work/$name.txt" \
        >/dev/null 2>"$work/$name.err"
    echo $? >"$work/$name.rc"
    set -e
}
rc() { cat "$work/$1.rc"; }
said() { cat "$work/$1.err"; }
mode() { stat -c %a "$1"; }

# Private: the folders 0700, the files the programs make 0600.
user="$work/private"
run private korvset "{Esc}" XDG_DATA_HOME="$user"
[[ $(rc private) == 0 ]] || fail "korvset: exit $(rc private): $(said private)"
[[ $(mode "$user/korvanto") == 700 && $(mode "$user/korvanto/master") == 700 ]] ||
    fail "folders $(mode "$user/korvanto") $(mode "$user/korvanto/master")"
[[ $(mode "$user/korvanto/master/define.kvd") == 600 ]] || fail "define.kvd $(mode "$user/korvanto/master/define.kvd")"
run private-set quizmake "$save_mine" XDG_DATA_HOME="$user"
[[ $(mode "$user/korvanto/questions/MINE.QST") == 600 ]] || fail "MINE.QST $(mode "$user/korvanto/questions/MINE.QST")"

# No folder for the user's files: one line on stderr with the folder and why;
# the installed disks are played and nothing is written where the program runs.
touch "$work/a-file"
mkdir -p "$work/in-the-way" && touch "$work/in-the-way/korvanto"
cases=(
    "no-home|neither XDG_DATA_HOME nor HOME is set|-u HOME -u XDG_DATA_HOME"
    "xdg-a-file|$work/a-file is not a folder|XDG_DATA_HOME=$work/a-file"
    "file-in-the-way|$work/in-the-way/korvanto is not a folder|XDG_DATA_HOME=$work/in-the-way"
)
if [[ $(id -u) -ne 0 ]]; then   # root writes into any folder
    mkdir -p "$work/read-only" && chmod 0555 "$work/read-only"
    cases+=("read-only|$work/read-only cannot be written|XDG_DATA_HOME=$work/read-only")
fi
for c in "${cases[@]}"; do
    IFS='|' read -r name why env_args <<<"$c"
    # shellcheck disable=SC2086
    run "$name" quizmake "$save_nowhere" $env_args
    [[ $(rc "$name") == 0 ]] || fail "$name: quizmake exit $(rc "$name"): $(said "$name")"
    [[ $(said "$name" | wc -l) == 1 ]] || fail "$name: stderr: $(said "$name")"
    said "$name" | grep -qF "quizmake: no folder for your own question sets" || fail "$name: $(said "$name")"
    said "$name" | grep -qF "$why" || fail "$name: $(said "$name")"
    grep -q 'PLEASE INSERT A QUESTION DISK' "$work/$name.txt" || fail "$name: no request for the disk"
    grep -q 'Do you wish to save these QUESTIONS? ' "$work/$name.txt" || fail "$name: Esc did not leave the request"
    [[ -z "$(ls -A "$work/elsewhere")" ]] || fail "$name: files made where the program runs: $(ls -A)"
    # The set-up cannot write either, and says why.
    # shellcheck disable=SC2086
    run "$name-setup" korvset "{Esc}" $env_args
    [[ $(rc "$name-setup") == 1 ]] || fail "$name: korvset exit $(rc "$name-setup")"
    said "$name-setup" | grep -q "korvset: cannot write .*/korvrun: there is no folder for your own files" ||
        fail "$name: korvset said: $(said "$name-setup")"
done

# A link in the user's folder where a bundled set is: never written through.
user="$work/links"
mkdir -p "$user/korvanto/questions"
ln -s "$work/prefix/share/korvanto/questions/NOT-THERE.QST" "$user/korvanto/questions/CAPCITY.QST"
run dangling quizmake "{Space}{Enter}{Enter}M{Enter}Changed{Esc}{Esc}Y{Enter}{Enter}{Esc}" XDG_DATA_HOME="$user"
[[ ! -e "$work/prefix/share/korvanto/questions/NOT-THERE.QST" ]] || fail "a file made through a dangling link"
# A folder of the user's layer that is a link is followed.
user="$work/moved"
mkdir -p "$user/korvanto" "$work/sets-moved-here"
ln -s "$work/sets-moved-here" "$user/korvanto/questions"
run moved quizmake "$save_mine" XDG_DATA_HOME="$user"
[[ -f "$work/sets-moved-here/MINE.QST" ]] || fail "the set did not follow the folder link: $(said moved)"

# Start directories: a master disk only by the files the program opens first.
mkdir -p "$work/home-with-auto/Auto"
(cd "$work/home-with-auto" && run lookalike korvplay "{wait 300}{Esc}" XDG_DATA_HOME="$work/lookalike-user")
said lookalike | grep -q "is not a master disk (Auto alone is not one); using the installed disks" ||
    fail "lookalike: $(said lookalike)"
grep -q 'Please place a Master Disk' "$work/lookalike.txt" && fail "lookalike: the Master Disk was asked for"
mkdir "$work/master-copy"
cp "$work/prefix/share/korvanto/master/"* "$work/master-copy/"
(cd "$work/master-copy" && run copy korvplay "{wait 300}{Esc}" XDG_DATA_HOME="$work/copy-user")
[[ -z "$(said copy)" ]] || fail "a copied master disk: $(said copy)"
[[ ! -e "$work/copy-user/korvanto" ]] || fail "a copied master disk used the user's layer"
echo "user folders: all checks passed"
