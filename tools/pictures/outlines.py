# SPDX-License-Identifier: GPL-2.0-or-later
"""State outlines for the pictures, from the same Census boundaries as the maps."""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "maps"))
from canvas import polygon_mask  # noqa: E402
from geography import ATLAS, load_capitals  # noqa: E402
from topology import load_states  # noqa: E402

# A picture pixel shows 1.2 times taller than wide.
PIXEL_ASPECT = 1.2


class Outline:
    """A state's shape on a local plane (km east, km north of its middle)."""

    def __init__(self, shape, capital):
        minx, miny, maxx, maxy = shape.bounds
        self.lon0, self.lat0 = (minx + maxx) / 2, (miny + maxy) / 2
        self.polygons = [(self.plane(np.asarray(p.exterior.coords)), [self.plane(np.asarray(h.coords)) for h in p.interiors])
                         for p in shape.geoms]
        self.capital = self.plane(np.array([capital]))[0]
        points = np.vstack([ext for ext, _ in self.polygons])
        self.low, self.high = points.min(axis=0), points.max(axis=0)

    def plane(self, lonlat):
        k = 111.2
        x = (lonlat[:, 0] - self.lon0) * k * math.cos(math.radians(self.lat0))
        y = (lonlat[:, 1] - self.lat0) * k
        return np.c_[x, y]

    def unplane(self, xy):
        """Longitude and latitude of points on the plane."""
        k = 111.2
        xy = np.asarray(xy, float)
        return np.c_[xy[:, 0] / (k * math.cos(math.radians(self.lat0))) + self.lon0, xy[:, 1] / k + self.lat0]

    def fit_scale(self, box, margin=1.0):
        x0, y0, x1, y1 = box
        width, height = (self.high - self.low) * margin
        return min((x1 - x0) / width, (y1 - y0) * PIXEL_ASPECT / height)

    def unfit(self, box, margin=1.0):
        """The inverse of fit: from screen pixels back to the plane."""
        x0, y0, x1, y1 = box
        scale = self.fit_scale(box, margin)
        cx, cy = (self.low + self.high) / 2
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2

        def to_plane(points):
            points = np.asarray(points, float)
            return np.c_[(points[:, 0] - mx) / scale + cx, (my - points[:, 1]) * PIXEL_ASPECT / scale + cy]

        return to_plane

    def fit(self, box, margin=1.0):
        """A function from the plane to screen pixels that puts the outline as
        large as it fits in box (x0, y0, x1, y1), centred; with a margin above
        1 the outline takes only that part of the box's width or height."""
        x0, y0, x1, y1 = box
        scale = self.fit_scale(box, margin)
        cx, cy = (self.low + self.high) / 2
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2

        def to_screen(points):
            points = np.asarray(points, float)
            return np.c_[mx + (points[:, 0] - cx) * scale, my - (points[:, 1] - cy) * scale / PIXEL_ASPECT]

        return to_screen


def shape_mask(shape, to_screen, width, height, plane):
    """The pixels of a width x height picture that a shape (degrees) covers,
    through the plane of an outline and its fit."""
    mask = np.zeros((height, width), bool)
    for polygon in shape.geoms:
        ring = to_screen(plane(np.asarray(polygon.exterior.coords)))
        (lx, ly), (hx, hy) = ring.min(axis=0), ring.max(axis=0)
        if hx < 0 or hy < 0 or lx > width or ly > height:
            continue
        part = polygon_mask([ring], width, height)
        for hole in polygon.interiors:
            part &= ~polygon_mask([to_screen(plane(np.asarray(hole.coords)))], width, height)
        mask |= part
    return mask


def load_outlines(names):
    shapes = load_states(ATLAS)
    capitals = load_capitals()
    return {name: Outline(shapes[name], capitals[name]) for name in names}
