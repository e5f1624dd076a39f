#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Puts the SPDX licence identifier line for GPL-2.0-or-later into the
# first lines of each source file, in the file's own comment syntax (after a
# "#!" line, an XML declaration or an HTML doctype, which must stay first).
# Files that already have it are left alone, so it can run again at any time.
#
#   tools/add_spdx.sh [FILE...]           add the line (default: every file git tracks)
#   tools/add_spdx.sh --check [FILE...]   list the source files without it; exit 1 if any
#
# Source files: C and C++, JavaScript, CSS, HTML, Python, shell and CMake
# files, makefiles, desktop entries and XML descriptions. Data (the disks,
# PNG, JSON, CSV, text and Markdown files) has no comments and is covered by
# LICENSE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
id="SPDX-License-Identifier: GPL-2.0-or-later"
check=false
if [[ "${1:-}" == "--check" ]]; then
    check=true
    shift
fi
if [[ $# -gt 0 ]]; then files=("$@"); else mapfile -t files < <(git ls-files); fi

# The comment that holds the line, or nothing for a file that is not source.
comment_for() {
    local f="$1" base
    base="$(basename "$f")"
    case "$f" in
        data/* | tests/fuzz/corpus/* | */node_modules/* | debian/changelog | debian/control | debian/copyright | debian/source/*) return ;;
    esac
    case "$base" in
        *.cpp | *.cc | *.c | *.h | *.hpp | *.js | *.mjs) echo "// $id" ;;
        *.css) echo "/* $id */" ;;
        *.html | *.xml | *.svg) echo "<!-- $id -->" ;;
        *.py | *.sh | *.cmake | CMakeLists.txt | *.desktop | *.conf | rules | Makefile | *.mk | .gitignore) echo "# $id" ;;
        *)
            # Scripts without an extension (.ci/run): by their "#!" line.
            if head -c 2 "$f" 2>/dev/null | grep -q '^#!'; then echo "# $id"; fi
            ;;
    esac
}

# Lines that must stay before the licence line.
lines_before() {
    local first
    first="$(head -n 1 "$1")"
    case "$first" in
        '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) echo 1 ;;
        *) echo 0 ;;
    esac
}

missing=0
for f in "${files[@]}"; do
    [[ -f "$f" && ! -L "$f" ]] || continue
    comment="$(comment_for "$f")"
    [[ -n "$comment" ]] || continue
    head -n 5 "$f" | grep -q "SPDX-License-Identifier:" && continue
    if $check; then
        echo "$f"
        missing=$((missing + 1))
        continue
    fi
    keep="$(lines_before "$f")"
    tmp="$(mktemp)"
    { head -n "$keep" "$f"; printf '%s\n' "$comment"; tail -n +"$((keep + 1))" "$f"; } >"$tmp"
    chmod --reference="$f" "$tmp"
    mv "$tmp" "$f"
done
if $check && [[ $missing -gt 0 ]]; then
    echo "add_spdx: $missing source file(s) above lack the line '$id' (tools/add_spdx.sh adds it)" >&2
    exit 1
fi
exit 0
