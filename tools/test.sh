#!/usr/bin/env bash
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
# One test at a time: some tests share a scratch directory in the build
# directory, and the whole suite takes seconds anyway. KORV_TEST_JOBS=N runs
# N at once.
ctest --test-dir "$build" --output-on-failure -j"${KORV_TEST_JOBS:-1}"
