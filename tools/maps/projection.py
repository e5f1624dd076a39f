# SPDX-License-Identifier: GPL-2.0-or-later
"""Equal-area conic projections (Albers, on a sphere), in kilometres."""
import math

import numpy as np

EARTH_RADIUS_KM = 6371.0


class Albers:
    def __init__(self, parallel_1, parallel_2, origin_latitude, origin_longitude):
        p1, p2, p0 = (math.radians(a) for a in (parallel_1, parallel_2, origin_latitude))
        self.n = (math.sin(p1) + math.sin(p2)) / 2
        self.c = math.cos(p1) ** 2 + 2 * self.n * math.sin(p1)
        self.rho0 = math.sqrt(self.c - 2 * self.n * math.sin(p0)) / self.n
        self.origin_longitude = origin_longitude

    def __call__(self, longitude, latitude):
        """Projects arrays of degrees; returns (x east, y north) in km."""
        lon = np.radians(np.asarray(longitude, dtype=float) - self.origin_longitude)
        lat = np.radians(np.asarray(latitude, dtype=float))
        rho = np.sqrt(self.c - 2 * self.n * np.sin(lat)) / self.n
        theta = self.n * lon
        return (EARTH_RADIUS_KM * rho * np.sin(theta),
                EARTH_RADIUS_KM * (self.rho0 - rho * np.cos(theta)))


# The contiguous states (both maps) and Alaska.
CONTIGUOUS = Albers(29.5, 45.5, 37.5, -96.0)
ALASKA = Albers(55.0, 65.0, 50.0, -154.0)
HAWAII = Albers(19.0, 22.0, 20.5, -157.0)
