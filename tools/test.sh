#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds everything and runs all tests.
#
#   tools/test.sh [BUILD_DIR [CMAKE_OPTION...]]     (default: build)
#
# For example: tools/test.sh build-asan -DKORV_SANITIZE=ON
# KORV_JOBS=N limits the parallel build jobs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[[ $# -gt 0 ]] && shift
"$root/tools/install_packages.sh"
"$root/tools/build.sh" "$build" "$@"
# Tests run side by side, one per processor (KORV_TEST_JOBS=N to change it);
# each keeps its scratch files in a directory of its own.
ctest --test-dir "$build" --output-on-failure -j"${KORV_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}"
