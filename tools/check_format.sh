#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks the C++ sources against .clang-format (Debian 12's clang-format 14):
# prints each file that would change, with how many of its lines, and exits
# 1 if there is one.
#
#   tools/check_format.sh            check
#   tools/check_format.sh --apply    reformat the files in place
#
# CLANG_FORMAT=... names another clang-format.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
apply=0
case "${1:-}" in
    --apply) apply=1 ;;
    "") ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "check_format: unknown option $1" >&2; exit 2 ;;
esac

tool="${CLANG_FORMAT:-}"
if [[ -z "$tool" ]]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null; then tool="$candidate"; break; fi
    done
fi
if [[ -z "$tool" ]]; then
    echo "check_format: no clang-format (apt-get install -y clang-format)" >&2
    exit 2
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -v '^tests/web/')
if [[ "$apply" -eq 1 ]]; then
    "$tool" --style=file -i "${files[@]}"
    echo "check_format: ${#files[@]} files formatted"
    exit 0
fi

changed_files=0
changed_lines=0
for f in "${files[@]}"; do
    n=$("$tool" --style=file "$f" | diff "$f" - | grep -c '^<' || true)
    if [[ "$n" -gt 0 ]]; then
        echo "$f: $n line(s) differ"
        changed_files=$((changed_files + 1))
        changed_lines=$((changed_lines + n))
    fi
done
if [[ "$changed_files" -gt 0 ]]; then
    echo "check_format: $changed_lines line(s) in $changed_files of ${#files[@]} files differ from .clang-format"
    exit 1
fi
echo "check_format: all ${#files[@]} files keep to .clang-format"
