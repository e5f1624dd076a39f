#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes a program's man page from its --help text, so that the two say the
# same: the usage line becomes SYNOPSIS, the line after it NAME, each
# heading (a line in capitals, or ending in ":") a section, and each
# indented "--option ARG   text" or "command ARGS   text" line an item.
#
#   tools/make_man_page.sh PROGRAM SECTION VERSION OUT [DESCRIPTION]
set -euo pipefail
program="$1" section="$2" version="$3" out="$4" description="${5:-}"
name="$(basename "$program")"
help="$("$program" --help)"
[[ -n "$description" ]] || description="$(sed -n 2p <<<"$help")"

{
    printf '.TH %s %s "" "Korvanto %s" "Korvanto"\n' "$(tr a-z A-Z <<<"$name")" "$section" "$version"
    printf '.SH NAME\n%s \\- %s\n' "$name" "$(sed 's/-/\\-/g' <<<"$description")"
    printf '.SH SYNOPSIS\n.B %s\n' "$(sed -n 1p <<<"$help" | sed 's/^usage: [^ ]* *//; s/-/\\-/g' | sed "s/^/$name /")"
    tail -n +2 <<<"$help" | awk -v desc="$description" '
        function esc(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); sub(/^[.\047]/, "\\\\\\&&", s); return s }
        NR == 1 && $0 == desc { next }
        /^[A-Z][A-Z ]+$/ || /^[a-z][a-z ]*:$/ { h = $0; sub(/:$/, "", h); print ".SH " toupper(h); para = 0; next }
        /^$/ { para = 0; next }
        /^  [^ ]/ && match($0, /^  [^ ].*[^ ]   +/) {
            item = substr($0, 3, RLENGTH - 2); text = substr($0, RLENGTH + 1); sub(/ +$/, "", item)
            print ".TP"; print ".B " esc(item); print esc(text); para = 1; next
        }
        /^  [^ ]/ && /^  [^ ]+( [A-Z.]+)*$/ && !/[a-z] [a-z]/ { print ".TP"; print ".B " esc(substr($0, 3)); para = 1; next }
        {
            line = $0; sub(/^ +/, "", line)
            if (!para) { print ".PP"; para = 1 }
            print esc(line)
        }'
    printf '.SH LICENCE\nGPL\\-2.0\\-or\\-later; see %s \\-\\-version.\n' "$name"
    printf '.SH SEE ALSO\n'
    printf '.BR korvplay (6),\n.BR quizmake (6),\n.BR korvset (6),\n.BR korvtool (1)\n'
} >"$out"
