#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Keeps every include to the layers of layers.txt: a file may include its
# own folder and the folders its folder's line names, in quotes or in angle
# brackets alike. A header from outside the repository counts as the real
# machine: the standard library's files, threads and clocks need "system" on
# the line, any other header (POSIX, Windows, SDL, ...) and #if on the
# operating system need "platform". An include the check cannot follow
# (#include MACRO, a path that climbs out with ..) is refused everywhere.
# It also checks that the table itself points only down, and that
# docs/DESIGN.md shows the same lines.
#
#   tools/check_layers.sh [ROOT]      (default: the repository)
#
# The table is ROOT/layers.txt, or the repository's when ROOT has none.
# Prints every break of the rules and exits 1 if there was one.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-$here}"
cd "$root"
table="$root/layers.txt"
[[ -f "$table" ]] || table="$here/layers.txt"

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

# The table: folders in their order, and what each may use.
declare -A uses
folders=()
table_lines=()
while IFS= read -r raw; do
    line="${raw%%#*}"
    [[ "$line" =~ ^[[:space:]]*$ ]] && continue
    table_lines+=("$raw")
    [[ "$line" =~ ^\[[a-z]+\][[:space:]]*$ ]] && continue
    if [[ ! "$line" =~ ^([a-z_/]+):(.*)$ ]]; then
        fail "layers.txt: cannot read the line '$raw'"
        continue
    fi
    name="${BASH_REMATCH[1]}"
    list="${BASH_REMATCH[2]}"
    for used in $list; do
        if [[ "$used" != system && "$used" != platform && -z "${uses[$used]+x}" ]]; then
            fail "layers.txt: $name uses $used, which is not a folder on a line above it"
        fi
    done
    if [[ -n "${uses[$name]+x}" ]]; then fail "layers.txt: $name has two lines"; fi
    uses[$name]=" $list "
    folders+=("$name")
done <"$table"

# The folders, longest first, so that tests/support is found before tests.
mapfile -t by_length < <(printf '%s\n' "${folders[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)
# The first parts of the table's folders: an include that starts with one
# of them is one of the repository's own headers.
declare -A own_tops
for f in "${folders[@]}"; do own_tops[${f%%/*}]=1; done

# The folder of a repository path, or nothing.
folder_of() {
    local f
    for f in "${by_length[@]}"; do
        if [[ "$1" == "$f"/* ]]; then
            echo "$f"
            return
        fi
    done
}

may_use() { [[ "${uses[$1]}" == *" $2 "* ]]; }

# Standard headers that compute and format only; the symbol check keeps their
# calls to the harmless ones (snprintf, not fopen).
pure_headers=' algorithm any array bit bitset cassert cctype cfloat charconv cinttypes climits cmath compare
 complex concepts coroutine cstdarg cstddef cstdint cstdio cstdlib cstring cuchar cwchar cwctype deque exception
 functional initializer_list ios iosfwd iomanip istream iterator limits list map memory memory_resource new
 numbers numeric optional ostream queue ranges ratio set source_location span sstream stack stdexcept streambuf
 string string_view tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
 vector version assert.h ctype.h float.h inttypes.h limits.h math.h stdarg.h stdbool.h stddef.h stdint.h
 stdio.h stdlib.h string.h uchar.h wchar.h wctype.h '
# Standard headers that reach the machine.
system_headers=' atomic barrier cerrno chrono clocale condition_variable csetjmp csignal ctime execution
 filesystem fstream future iostream latch locale mutex random semaphore shared_mutex stop_token syncstream
 system_error thread errno.h locale.h setjmp.h signal.h stdatomic.h threads.h time.h '
platform_macros='_WIN32|_WIN64|WIN32|__WIN32__|__MINGW32__|__MINGW64__|__CYGWIN__|_MSC_VER|__linux__|__linux|__gnu_linux__|__unix__|__unix|__APPLE__|__MACH__|__EMSCRIPTEN__|__FreeBSD__|__OpenBSD__|__NetBSD__|__ANDROID__|__HAIKU__|_POSIX_VERSION'

# Checks one included name (as written, without its quotes or brackets).
check_target() {
    local file="$1" line="$2" from="$3" target="$4" quoted="$5"
    if [[ "$target" == ../* || "$target" == */../* || "$target" == /* ]]; then
        fail "$file:$line: includes $target: name the header from the repository's top"
        return
    fi
    if [[ "$target" == */* && -n "${own_tops[${target%%/*}]+x}" ]]; then
        local to
        to="$(folder_of "$target")"
        if [[ -z "$to" ]]; then
            fail "$file:$line: includes $target from a folder without a line in layers.txt"
        elif [[ "$to" != "$from" ]] && ! may_use "$from" "$to"; then
            fail "$file:$line: includes $target: $from/ may not use $to/ (layers.txt)"
        fi
        return
    fi
    # A bare name in quotes is a file beside this one.
    [[ "$quoted" == 1 && "$target" != */* ]] && return
    if [[ "$pure_headers" == *" $target "* ]]; then
        return
    elif [[ "$system_headers" == *" $target "* ]]; then
        may_use "$from" system ||
            fail "$file:$line: includes <$target>: $from/ reaches the machine only through pc/ (layers.txt)"
    else
        may_use "$from" platform ||
            fail "$file:$line: includes <$target>: only a folder with \"platform\" in layers.txt meets the real machine"
    fi
}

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

include_re='^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*(.*)$'
condition_re='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif|elifdef|elifndef)([^A-Za-z0-9_].*)$'
while IFS= read -r file; do
    from="$(folder_of "$file")"
    if [[ -z "$from" ]]; then
        fail "$file: the folder ${file%/*} has no line in layers.txt"
        continue
    fi
    while IFS=: read -r line text; do
        if [[ "$text" =~ $include_re ]]; then
            included="${BASH_REMATCH[2]}"
            if [[ "$included" =~ ^\"([^\"]+)\" ]]; then
                check_target "$file" "$line" "$from" "${BASH_REMATCH[1]}" 1
            elif [[ "$included" =~ ^\<([^\>]+)\> ]]; then
                check_target "$file" "$line" "$from" "${BASH_REMATCH[1]}" 0
            else
                fail "$file:$line: #include $included: an include the check cannot follow; name the header"
            fi
        elif [[ "$text" =~ $condition_re ]]; then
            condition="${BASH_REMATCH[2]}"
            if [[ "$condition" =~ (^|[^A-Za-z0-9_])($platform_macros)($|[^A-Za-z0-9_]) ]] && ! may_use "$from" platform; then
                fail "$file:$line: asks for the operating system (${BASH_REMATCH[2]}): only a folder with \"platform\" in layers.txt may"
            fi
            rest="$condition"
            while [[ "$rest" =~ __has_include(_next)?[[:space:]]*\([[:space:]]*([\"\<])([^\"\>]+)[\"\>](.*)$ ]]; do
                quote=0
                [[ "${BASH_REMATCH[2]}" == '"' ]] && quote=1
                check_target "$file" "$line" "$from" "${BASH_REMATCH[3]}" "$quote"
                rest="${BASH_REMATCH[4]}"
            done
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*(include|if|elif)' "$file" || true)
done < <(source_files)

# docs/DESIGN.md shows the table's lines between two markers, in a block of its own.
design="$root/docs/DESIGN.md"
if [[ -f "$design" ]]; then
    shown="$(sed -n '/^<!-- layers.txt begins -->$/,/^<!-- layers.txt ends -->$/p' "$design" | grep -v '^<!--' | grep -v '^```' || true)"
    wanted="$(printf '%s\n' "${table_lines[@]}" | sed 's/[[:space:]]*#.*$//')"
    if [[ "$shown" != "$wanted" ]]; then
        fail "docs/DESIGN.md: its layer table differs from layers.txt (copy the lines between the markers)"
    fi
fi

if [[ "$failures" -gt 0 ]]; then
    echo "check_layers: $failures break(s) of the layers (layers.txt)"
    exit 1
fi
echo "check_layers: every include keeps to its layer"
