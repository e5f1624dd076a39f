# SPDX-License-Identifier: GPL-2.0-or-later
"""Places names on a picture so that none covers another, a dot, the title
or the frame: each name goes where it fits, or is left out."""
import numpy as np

from canvas import text_width


class Labels:
    def __init__(self, canvas, box):
        self.canvas = canvas
        self.box = box  # x0, y0, x1, y1: names stay inside it
        self.taken = np.zeros((canvas.height, canvas.width), bool)

    def take(self, x0, y0, x1, y1):
        self.taken[max(0, y0):y1 + 1, max(0, x0):x1 + 1] = True

    def free(self, x0, y0, x1, y1):
        bx0, by0, bx1, by1 = self.box
        if x0 < bx0 or y0 < by0 or x1 > bx1 or y1 > by1:
            return False
        return not self.taken[y0:y1 + 1, x0:x1 + 1].any()

    def draw(self, left, top, lines, colour, bar):
        """Draws the lines (one name, perhaps split in two) on a bar of colour
        `bar` (None for no bar) and takes their place."""
        width = max(text_width(line) for line in lines)
        x1, y1 = left + width, top + 8 * len(lines)
        if bar is not None:
            self.canvas.rectangle(left - 1, top - 1, x1, y1, bar)
        for i, line in enumerate(lines):
            self.canvas.text(left + (width - text_width(line)) // 2, top + 8 * i, line, colour)
        self.take(left - 2, top - 2, x1 + 1, y1 + 1)

    def beside(self, x, y, text, colour, bar=0, gap=4):
        """The name beside the point (x, y): right, left, above or below it,
        whichever is free first. Returns whether it was placed."""
        width = text_width(text)
        x, y = int(round(x)), int(round(y))
        # Nearest first: level with the point, then centred above or below it,
        # then a little higher or lower, then above or below to one side.
        right, left, level = x + gap, x - gap - width, y - 4
        above, below, centre = y - gap - 8, y + gap, x - width // 2
        beside = [(right, level), (left, level), (centre, above), (centre, below)]
        beside += [(side, level + dy) for dy in (-5, 5) for side in (right, left)]
        beside += [(side, top) for top in (above, below) for side in (x, x - width)]
        beside += [(side, level + dy) for dy in (-10, 10) for side in (right, left)]
        for left, top in beside:
            if self.free(left - 1, top - 1, left + width, top + 8):
                self.draw(left, top, [text], colour, bar)
                return True
        return False

    def inside(self, region, text, colour, near=None, short=None, bar=None, within=None):
        """The name inside a region (a mask of pixels) where it fits whole,
        nearest to `near` (default the region's middle); split in two lines
        when one is too wide, or its short form when that is too wide as well;
        with `within`, only that many pixels from `near`. Returns whether it
        was placed."""
        if not region.any():
            return False
        ys, xs = np.nonzero(region)
        target = near if near is not None else (xs.mean(), ys.mean())
        words = text.split(" ")
        choices = [[text]] + ([[" ".join(words[:1]), " ".join(words[1:])]] if len(words) > 1 else [])
        choices += [[short]] if short else []
        fits = region & ~self.taken
        bx0, by0, bx1, by1 = self.box
        inside_box = np.zeros_like(fits)
        inside_box[by0:by1 + 1, bx0:bx1 + 1] = True
        fits &= inside_box
        # Summed areas: a name's rectangle fits when all its pixels are free.
        sums = np.pad(fits.astype(np.int32).cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        for lines in choices:
            width = max(text_width(line) for line in lines) + 2
            height = 8 * len(lines) + 2
            h, w = fits.shape
            if width > w or height > h:
                continue
            total = (sums[height:, width:] - sums[:-height, width:] - sums[height:, :-width] + sums[:-height, :-width])
            ok = np.argwhere(total == width * height)  # (top, left) of the rectangle
            if len(ok) == 0:
                continue
            centres = ok + [height / 2, width / 2]
            distances = (centres[:, 1] - target[0]) ** 2 + (centres[:, 0] - target[1]) ** 2
            if within is not None and distances.min() > within ** 2:
                continue
            best = ok[np.argmin(distances)]
            self.draw(int(best[1]) + 1, int(best[0]) + 1, lines, colour, bar)
            return True
        return False
