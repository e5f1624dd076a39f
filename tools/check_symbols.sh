#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The layers of layers.txt at link time. For every library (or object file)
# given, each symbol it needs from outside itself must be
#   - defined by the library of a folder its line names, never by one above
#     it or beside it, or
#   - when it is defined by none of them: from the C and C++ library, and for
#     a folder without "system" on its line only from the short list below
#     (memory, strings, formatting, the language's own runtime). File system,
#     threads, clocks and the environment are the virtual PC's business.
#
#   tools/check_symbols.sh [--table FILE] FOLDER=LIBRARY...
#
# for example  states=build/libkorv_states.a game=build/libkorv_game.a
# The table is the repository's layers.txt unless --table names another.
# Prints the library and the symbol of every break and exits 1 if there was one.
set -euo pipefail

table="$(cd "$(dirname "$0")/.." && pwd)/layers.txt"
if [[ "${1:-}" == --table ]]; then
    table="$2"
    shift 2
fi
[[ $# -gt 0 ]] || {
    echo "usage: tools/check_symbols.sh [--table FILE] FOLDER=LIBRARY..." >&2
    exit 2
}

# What a library of a folder without "system" may call in the C and C++
# library: memory and strings (with the fortified forms some compilers call),
# formatting into a buffer, the few numbers of <cmath>, and what the
# compiler itself calls for exceptions, static locals, stack guards and the
# sanitizers.
allowed='^(memchr|memcmp|memcpy|memmove|memset|malloc|calloc|realloc|free|'
allowed+='strlen|strnlen|strcmp|strncmp|strchr|strrchr|strstr|strcpy|strncpy|strcat|strncat|strspn|strcspn|strpbrk|'
allowed+='toupper|tolower|isalpha|isdigit|isalnum|isspace|isupper|islower|isprint|ispunct|isxdigit|'
allowed+='__ctype_b_loc|__ctype_toupper_loc|__ctype_tolower_loc|'
allowed+='snprintf|vsnprintf|sprintf|vsprintf|sscanf|__isoc99_sscanf|strtol|strtoul|strtoll|strtoull|atoi|atol|'
allowed+='__(memcpy|memmove|memset|strcpy|strncpy|strcat|strncat|sprintf|snprintf|vsprintf|vsnprintf)_chk|'
allowed+='abs|labs|sqrt|floor|ceil|round|lround|fabs|fmod|pow|'
allowed+='_Znwm|_Znam|_ZdlPv|_ZdlPvm|_ZdaPv|_ZdaPvm|_ZSt[0-9]+__throw_[a-z_]+.*|_ZSt9terminatev|'
allowed+='_ZNSaI.*|_ZNSt7__cxx1112basic_string.*|_ZNKSt7__cxx1112basic_string.*|_ZSt[0-9]+_Rb_tree_[a-z_]+.*|'
allowed+='_ZTVN10__cxxabiv1.*|_ZTISt.*|_ZTVSt.*|__cxa_(guard_acquire|guard_release|guard_abort|atexit|pure_virtual|'
allowed+='begin_catch|end_catch|rethrow|allocate_exception|free_exception|throw)|'
allowed+='__gxx_personality_v0|_Unwind_Resume|__stack_chk_fail|__dso_handle|_GLOBAL_OFFSET_TABLE_|__assert_fail|'
allowed+='__asan_.*|__ubsan_.*|__sanitizer_.*|__odr_asan.*)$'

{
    # The table, as "uses FOLDER USED..." lines.
    sed -e 's/#.*$//' -e '/^[[:space:]]*$/d' -e '/^\[/d' "$table" | tr ':' ' ' | sed 's/^/uses /'
    for given in "$@"; do
        folder="${given%%=*}"
        file="${given#*=}"
        [[ "$folder" != "$given" && -f "$file" ]] || {
            echo "check_symbols: $given is not FOLDER=LIBRARY of an existing file" >&2
            exit 2
        }
        # (nm -P -A: "LIBRARY[OBJECT]: SYMBOL TYPE ...")
        nm -P -A "$file" | awk -v folder="$folder" '
            { where = substr($1, 1, length($1) - 1); type = $3 }
            type == "U" || type == "w" || type == "v" { print "needs", folder, where, $2; next }
            { print "defines", folder, where, $2 }'
    done
} | awk -v allowed="$allowed" '
    $1 == "uses" {
        known[$2] = 1
        for (i = 3; i <= NF; ++i) may[$2, $i] = 1
        next
    }
    $1 == "defines" { definers[$4] = definers[$4] " " $2; defined_in[$2, $4] = 1; next }
    $1 == "needs" { n++; need_folder[n] = $2; need_lib[n] = $3; need_sym[n] = $4 }
    END {
        failures = 0
        for (i = 1; i <= n; ++i) {
            f = need_folder[i]; s = need_sym[i]
            if (!(f in known)) { print "check_symbols: " f " has no line in layers.txt"; failures++; continue }
            if ((f, s) in defined_in) continue
            if (s in definers) {
                ok = 0
                split(substr(definers[s], 2), ds, " ")
                for (d in ds) if ((f, ds[d]) in may) ok = 1
                if (!ok) {
                    printf "%s: %s is defined in %s/, which %s/ may not use\n", need_lib[i], s, ds[1], f
                    failures++
                }
            } else if (!((f, "system") in may) && s !~ allowed) {
                printf "%s: calls %s, which no library of its layer defines and %s/ may not call\n", need_lib[i], s, f
                failures++
            }
        }
        exit (failures > 0 ? 1 : 0)
    }' | c++filt || {
    status=$?
    echo "check_symbols: libraries that break the layers (layers.txt)"
    exit "$status"
}
echo "check_symbols: every library needs only what its layer may use"
