#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The web page as a release for any static web server:
OUT_DIR/korvanto-web-VERSION.zip, whose one folder korvanto-web-VERSION/
holds the page's files as the service worker lists them (web/ after
tools/build_web.sh), a pre-compressed .gz (and .br, when Debian's brotli is
installed) beside each file worth compressing, README.txt (what to copy
where, the server lines, how to check offline use), the credits and the
licence.

    tools/web/make_release_zip.py WEB_DIR OUT_DIR VERSION

The zip is the same, byte for byte, for the same files: fixed times and
order, gzip without a name or time.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
# What a server may send compressed: text, the programs and the disks
# (PNG icons are compressed already).
COMPRESS = (".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".json", ".svg", ".txt")
# 1980-01-01, the earliest time a zip holds: the release does not depend on
# when it was built.
ZIP_TIME = (1980, 1, 1, 0, 0, 0)


def page_files(web):
    """The files the page serves, as tools/web/offline_files.sh lists them
    for the service worker (its list and the worker included)."""
    listed = (web / "build" / "offline_files.js").read_text()
    files = re.findall(r"^    '([^']+)',$", listed, flags=re.M)
    return sorted(set(files) | {"service_worker.js", "build/offline_files.js"})


def brotli(data):
    tool = shutil.which("brotli")
    if not tool:
        return None
    return subprocess.run([tool, "-c", "-q", "11", "-"], input=data, capture_output=True, check=True).stdout


def credits_text():
    """The data credits: the file the installed game carries too."""
    for name in ("data/CREDITS", "data/README.md"):
        path = ROOT / name
        if path.exists():
            return path.read_text()
    raise SystemExit("make_release_zip: no credits file in the tree")


def first_visit_bytes(web):
    """What a first visit to the game fetches before its first frame, as
    served plain and as served from the .gz files."""
    names = ["index.html", "style.css", "build/korvplay.js", "build/korvplay.wasm", "build/korvanto.data", "build/korvanto_data.js"]
    names += [p.name for p in web.glob("*.js") if p.name != "service_worker.js"]
    plain = sum((web / n).stat().st_size for n in names)
    packed = sum(len(gzip.compress((web / n).read_bytes(), compresslevel=9, mtime=0)) for n in names)
    return plain, packed


def readme(version, has_brotli, first_visit):
    br = (
        "\nnginx with the brotli module can send the .br files too: brotli_static on;"
        if has_brotli
        else ""
    )
    return f"""Korvanto {version} for the web
================================

Korvanto is a geography game about the fifty United States, with a question
editor for teachers and a set-up program. This folder is the whole web page:
it needs no build, no database and no program on the server, only a web
server that hands out files.

What to copy where
------------------
Copy everything in this folder (index.html at the top) into one folder of
any web server, for example /var/www/html/korvanto/, and open that folder's
address in a browser: http://your-server/korvanto/ . It must be served over
http:// or https://; opened as a file (file://) the browser refuses to run it.

The server
----------
Two things make the first visit fast:
  - .wasm files must be sent as "application/wasm";
  - the .gz files beside each file let the server send it compressed
    (the game's first visit: {first_visit[1] // 1024} KiB instead of {first_visit[0] // 1024} KiB).
The two lines for nginx (in the server block that serves the folder):
  gzip_static on;
  location ~ \\.wasm$ {{ types {{ }} default_type application/wasm; }}
(the second only where nginx's mime.types has no wasm line; Debian 12's
has one).{br}
For Apache, in the folder's .htaccess or the site's configuration:
  AddType application/wasm .wasm
  (and mod_deflate for compression: Apache does not send the .gz files by
  itself)
Any other static server works too; without compression the page is only
slower on the first visit.

A classroom without a web server
--------------------------------
Any computer with Python 3 can serve the page to the class:
  python3 -m http.server 8000 --directory korvanto-web-{version}
Then pupils' tablets and computers on the same network open
http://ADDRESS-OF-THAT-COMPUTER:8000/ (the address that computer shows in
its network settings). After one visit the page works offline.

Checking offline use
--------------------
Open the page once, wait until it plays, then turn the network off (or stop
the server) and reload: the page, the game, the question editor and the
set-up still start. A new version placed on the server is offered by the
page the next time it is opened with the network on.

Licence and credits
-------------------
Korvanto is free software under the GNU General Public License, version 2
or later (LICENSE). The maps and pictures are made from public data; the
credits, their licences and what was changed are in CREDITS.txt.
"""


def add(zf, name, data):
    info = zipfile.ZipInfo(name, ZIP_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    zf.writestr(info, data)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    web, out_dir, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    folder = f"korvanto-web-{version}"
    out_dir.mkdir(parents=True, exist_ok=True)
    target = out_dir / f"{folder}.zip"
    scratch = target.with_name(target.name + ".part")
    has_brotli = shutil.which("brotli") is not None
    count = 0
    with zipfile.ZipFile(scratch, "w") as zf:
        for rel in page_files(web):
            data = (web / rel).read_bytes()
            add(zf, f"{folder}/{rel}", data)
            count += 1
            if rel.endswith(COMPRESS):
                add(zf, f"{folder}/{rel}.gz", gzip.compress(data, compresslevel=9, mtime=0))
                compressed = brotli(data)
                if compressed is not None:
                    add(zf, f"{folder}/{rel}.br", compressed)
        add(zf, f"{folder}/README.txt", readme(version, has_brotli, first_visit_bytes(web)))
        add(zf, f"{folder}/CREDITS.txt", credits_text())
        add(zf, f"{folder}/LICENSE", (ROOT / "LICENSE").read_bytes())
    os.replace(scratch, target)
    print(f"make_release_zip: {target} ({count} page files, {target.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
