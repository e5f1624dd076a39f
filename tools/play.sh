#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds the programs and starts the game in its
# window on the bundled master disk (data/master). Options are passed to the
# game (see README.md: --fullscreen, --volume N, --headless ...).
#
#   tools/play.sh [OPTION...]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install_packages.sh"
"$root/tools/build.sh" "$root/build" -- korvplay korvplay-free quizmake korvset korvtool
# The game runs in its master disk's directory, as it did from the floppy.
cd "$root/data/master"
exec ../../build/korvplay "$@"
