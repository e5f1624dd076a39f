# SPDX-License-Identifier: GPL-2.0-or-later
"""One PNG of all hundred pictures of the picture disk, each at its own
320 x 200 in its own colours (drawn by "korvtool show"), the fifty state
pictures in the upper half and the fifty capital pictures below them."""
import os
import subprocess
import tempfile

from PIL import Image

COLUMNS = 10
GAP = 4


def write_contact_sheet(korvtool, tables, pictures, path):
    states = tables["states"]
    rows = 2 * ((len(states) + COLUMNS - 1) // COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * (320 + GAP) + GAP, rows * (200 + GAP) + GAP), (255, 255, 255))
    with tempfile.TemporaryDirectory() as work:
        for half, prefix in enumerate("SC"):
            for s in states:
                number = s["number"]
                png = os.path.join(work, f"{prefix}{number + 1}.png")
                background, palette = s["picture_colours"]
                subprocess.run([korvtool, "show", os.path.join(pictures, f"{prefix}{number + 1}.pac"), png,
                                "--packed", "--colours", f"{background},{palette}"], check=True)
                row = half * (rows // 2) + number // COLUMNS
                with Image.open(png) as picture:
                    sheet.paste(picture.convert("RGB"), (GAP + (number % COLUMNS) * (320 + GAP), GAP + row * (200 + GAP)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path, optimize=True)
