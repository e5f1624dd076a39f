# SPDX-License-Identifier: GPL-2.0-or-later
"""The game's own 8 x 8 font, read from the virtual PC's glyph pictures."""
import os
import re

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT_SOURCE = os.path.join(ROOT, "pc", "font8x8.cpp")


def load_glyphs(path=FONT_SOURCE):
    """128 glyphs as 8 x 8 boolean arrays, in code order."""
    with open(path) as file:
        rows = re.findall(r'"([#.]{8})"', file.read())
    if len(rows) != 128 * 8:
        raise ValueError(f"{path}: expected 1024 glyph rows, found {len(rows)}")
    art = np.array([[c == "#" for c in row] for row in rows])
    return art.reshape(128, 8, 8)
