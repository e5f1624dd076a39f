#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Keeps the includes to the layers of docs/DESIGN.md: a file may include its
# own folder and the folders of lower layers, never one above it nor a
# neighbour that must stay apart (game, editor and setup; the hosts among
# themselves). Nothing below hosts/ includes a host or a platform header
# (SDL, libpng, Emscripten, POSIX, Windows): the programs reach the real
# machine only through the virtual PC.
#
#   tools/check_layers.sh [ROOT]      (default: the repository)
#
# Prints every include that breaks a rule and exits 1 if there was one.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Folder and rank, from the bottom up. A folder may include only folders of
# a lower rank; folders of the same rank stay apart. tools/ and tests/ may
# include anything and nothing of the system includes them.
layers="
pc 10
states 20
sound 30
screen 31
journey_clock 40
map 41
questions 42
game 50
editor 50
setup 50
hosts/common 60
hosts/headless 61
hosts/sdl 61
hosts/web 61
records 65
programs 70
tools 90
tests 90
"

# The folder of a repository path: its top folder, or its first two for hosts/.
folder_of() {
    case "$1" in
        hosts/*/*) local rest="${1#hosts/}"; echo "hosts/${rest%%/*}" ;;
        */*) echo "${1%%/*}" ;;
        *) echo "" ;;
    esac
}

declare -A ranks
while read -r name rank; do
    [[ -n "$name" ]] && ranks[$name]=$rank
done <<<"$layers"
rank_of() {
    echo "${ranks[$1]:-}"
}

platform_headers='^(SDL|png\.h|pngconf\.h|emscripten|unistd\.h|sys/|windows\.h|dirent\.h|fcntl\.h|pthread\.h)'

# The sources of the repository; outside a git checkout, every source file
# except those of build directories.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.c'
    else
        find . \( -name 'build*' -o -name '.*' -a ! -name . \) -prune -o \
            \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' \) -type f -print | sed 's|^\./||'
    fi
}

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

while IFS= read -r file; do
    from="$(folder_of "$file")"
    from_rank="$(rank_of "$from")"
    if [[ -z "$from_rank" ]]; then
        fail "$file: the folder ${from:-(top)} has no layer in tools/check_layers.sh"
        continue
    fi
    [[ "$from_rank" -ge 90 ]] && continue
    while IFS=: read -r line text; do
        if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target="${BASH_REMATCH[1]}"
            to="$(folder_of "$target")"
            # A bare name is a file beside this one.
            [[ -z "$to" || "$to" == "$from" ]] && continue
            to_rank="$(rank_of "$to")"
            if [[ -z "$to_rank" ]]; then
                fail "$file:$line: includes $target from a folder without a layer"
            elif [[ "$to" == hosts/* && "$from" != hosts/* && "$from" != programs ]]; then
                fail "$file:$line: includes $target: only hosts/, programs/, tools/ and tests/ include hosts/"
            elif [[ "$to_rank" -ge "$from_rank" ]]; then
                fail "$file:$line: includes $target: $to/ is not below $from/"
            fi
        elif [[ "$from_rank" -lt 60 && "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            header="${BASH_REMATCH[1]}"
            if [[ "$header" =~ $platform_headers ]]; then
                fail "$file:$line: includes <$header>: below hosts/ only the virtual PC meets the machine"
            fi
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(source_files)

if [[ "$failures" -gt 0 ]]; then
    echo "check_layers: $failures include(s) break the layers (docs/DESIGN.md)"
    exit 1
fi
echo "check_layers: every include keeps to its layer"
