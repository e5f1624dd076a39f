#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Rebuilds the bundled question disk, data/questions/, from the readable
# source tools/questions/bundled_sets.txt, byte for byte.
#
#   tools/questions/make_question_disk.sh [--check] [KORVTOOL]
#
# KORVTOOL is the korvtool program (default: build/korvtool, or $KORVTOOL).
# With --check nothing is written: the exit code says whether data/questions/
# is what the source makes (0) or not (1).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
tool=${1:-${KORVTOOL:-$root/build/korvtool}}
if [ ! -x "$tool" ]; then
    echo "make_question_disk: no korvtool at $tool (build the korvtool target, or name it)" >&2
    exit 2
fi

out="$root/data/questions"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" txt2qst --index "$here/bundled_sets.txt" "$work"

if [ "$check" = 1 ]; then
    if diff -r "$work" "$out" >/dev/null 2>&1; then
        echo "data/questions is up to date"
        exit 0
    fi
    echo "data/questions differs from tools/questions/bundled_sets.txt" >&2
    diff -r "$work" "$out" >&2 || true
    exit 1
fi

mkdir -p "$out"
rm -f "$out"/*.QST "$out"/QUESTION.KRV
cp "$work"/* "$out"/
echo "wrote $(ls "$work" | wc -l) files to data/questions"
