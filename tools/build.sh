#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures and builds Korvanto in a build directory (default: build).
#
#   tools/build.sh [BUILD_DIR [CMAKE_OPTION...]] [-- TARGET...]
#
# CMake options (-DKORV_SANITIZE=ON ...) go to the configure step; targets
# after -- are built instead of everything. KORV_JOBS=N limits the parallel
# jobs (default: one per processor).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[[ $# -gt 0 ]] && shift
options=()
targets=()
while [[ $# -gt 0 ]]; do
    if [[ "$1" == "--" ]]; then
        shift
        targets=("$@")
        break
    fi
    options+=("$1")
    shift
done

generator=()
# A build directory keeps the generator it was made with.
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}" >/dev/null
jobs="${KORV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [[ ${#targets[@]} -gt 0 ]]; then
    cmake --build "$build" -j"$jobs" --target "${targets[@]}"
else
    cmake --build "$build" -j"$jobs"
fi
