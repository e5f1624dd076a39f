# SPDX-License-Identifier: GPL-2.0-or-later
"""A picture being drawn: a grid of colour numbers 0-3 with the few drawing
operations the pictures need (text in the game's font, shapes, stars)."""
import math

import numpy as np
from PIL import Image, ImageDraw

from font import load_glyphs

GLYPHS = load_glyphs()


class Canvas:
    def __init__(self, width, height, colour=0):
        if width % 4:
            raise ValueError("picture widths are multiples of 4")
        self.pixels = np.full((height, width), colour, np.uint8)

    @property
    def width(self):
        return self.pixels.shape[1]

    @property
    def height(self):
        return self.pixels.shape[0]

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y, x] = colour

    def rectangle(self, x0, y0, x1, y1, colour):
        """Filled, corners included."""
        self.pixels[max(0, y0):y1 + 1, max(0, x0):x1 + 1] = colour

    def frame(self, x0, y0, x1, y1, colour, thickness=1):
        for t in range(thickness):
            self.rectangle(x0 + t, y0 + t, x1 - t, y0 + t, colour)
            self.rectangle(x0 + t, y1 - t, x1 - t, y1 - t, colour)
            self.rectangle(x0 + t, y0 + t, x0 + t, y1 - t, colour)
            self.rectangle(x1 - t, y0 + t, x1 - t, y1 - t, colour)

    def polygon(self, points, colour, supersample=3):
        """Fills a polygon given in pixel coordinates (pixel (x, y) covers
        [x, x + 1) x [y, y + 1)); a pixel is filled when most of it is inside."""
        mask = polygon_mask([points], self.width, self.height, supersample)
        self.pixels[mask] = colour

    def mask(self, mask, colour):
        self.pixels[mask] = colour

    def text(self, x, y, string, colour, scale=1, shadow=None, scale_y=None):
        """The string in the game's font with its top-left corner at (x, y),
        each font pixel drawn as scale x scale_y screen pixels."""
        scale_y = scale_y or scale
        if shadow is not None:
            self.text(x + max(1, scale // 2), y + max(1, scale_y // 2), string, shadow, scale, None, scale_y)
        for i, char in enumerate(string):
            glyph = GLYPHS[ord(char)]
            big = np.kron(glyph, np.ones((scale_y, scale), bool))
            gx = x + i * 8 * scale
            region = self.pixels[max(0, y):y + 8 * scale_y, max(0, gx):gx + 8 * scale]
            cut = big[max(0, -y):max(0, -y) + region.shape[0], max(0, -gx):max(0, -gx) + region.shape[1]]
            region[cut] = colour

    def centred_text(self, centre_x, y, string, colour, scale=1, shadow=None, scale_y=None):
        self.text(centre_x - text_width(string, scale) // 2, y, string, colour, scale, shadow, scale_y)

    def star(self, cx, cy, outer, inner, colour, points=5, rotation=-math.pi / 2):
        corners = []
        for k in range(points * 2):
            radius = outer if k % 2 == 0 else inner
            angle = rotation + k * math.pi / points
            corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle) * 0.83))
        self.polygon(corners, colour)

    def disc(self, cx, cy, radius, colour):
        ys, xs = np.mgrid[0:self.height, 0:self.width]
        inside = ((xs + 0.5 - cx) ** 2 + ((ys + 0.5 - cy) / 0.83) ** 2) <= radius ** 2
        self.pixels[inside] = colour

    def image_bytes(self):
        """The `image`: width, height, two reserved zero bytes, then the rows,
        four pixels a byte with the leftmost in the top bits."""
        p = self.pixels
        rows = (p[:, 0::4] << 6) | (p[:, 1::4] << 4) | (p[:, 2::4] << 2) | p[:, 3::4]
        header = self.width.to_bytes(2, "little") + self.height.to_bytes(2, "little") + b"\0\0"
        return header + rows.astype(np.uint8).tobytes()


def text_width(string, scale=1):
    return len(string) * 8 * scale


def polygon_mask(polygons, width, height, supersample=3):
    """Pixels mostly covered by the polygons (even-odd within each polygon list)."""
    ss = supersample
    image = Image.new("1", (width * ss, height * ss), 0)
    draw = ImageDraw.Draw(image)
    for points in polygons:
        draw.polygon([(px * ss - 0.5, py * ss - 0.5) for px, py in points], fill=1)
    counts = np.array(image, np.uint8).reshape(height, ss, width, ss).sum(axis=(1, 3))
    return counts * 2 > ss * ss
