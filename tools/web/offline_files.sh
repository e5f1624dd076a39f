#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes WEB/build/offline_files.js, the service worker's list of what the
# page needs offline (the page's own files, the three programs, the disks)
# and the version of the whole: a hash of all those files, so that any
# change to any of them makes a new version (a cache of its own).
#
#   tools/web/offline_files.sh WEB      (WEB: the page's folder, web/)
set -euo pipefail

web="$(cd "$1" && pwd)"
list="$web/build/offline_files.js"
cd "$web"
# Everything the page serves except the worker itself and this list.
mapfile -t files < <({ find . -maxdepth 1 -type f; find ./build ./icons -type f; } \
    | sed 's|^\./||' | grep -v -x -e service_worker.js -e build/offline_files.js | LC_ALL=C sort)
version="$(cat "${files[@]}" service_worker.js | sha256sum | cut -c1-16)"
{
    echo "// Made by tools/web/offline_files.sh: what the service worker keeps."
    echo "var korvOffline = {"
    echo "  version: '$version',"
    echo "  files: ["
    printf "    '%s',\n" "${files[@]}"
    echo "  ],"
    echo "};"
} > "$list"
echo "offline_files: ${#files[@]} files, version $version"
