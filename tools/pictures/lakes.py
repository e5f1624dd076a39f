# SPDX-License-Identifier: GPL-2.0-or-later
"""The Great Lakes, whole: Natural Earth counts them as land of Canada and
the United States, so their shores come from GSHHG (Debian's gmt-gshhg-low,
LGPL-3+), whose lake shorelines are drawn on a fine grid of longitude and
latitude and flood-filled from a point in each lake."""
import numpy as np
from PIL import Image, ImageDraw

GSHHG = "/usr/share/gmt-gshhg/binned_GSHHS_i.nc"
WEST, EAST, SOUTH, NORTH = -93.0, -75.5, 40.8, 49.5   # the grid's extent in degrees
STEP = 0.01                                            # its cells, in degrees
LAKE_LEVEL, ISLAND_LEVEL = 2, 3                        # GSHHG's levels: lake shores, islands in lakes
# A point in each lake (longitude, latitude); Lake St Clair joins Huron and Erie.
LAKE_POINTS = {"Lake Superior": (-87.5, 47.6), "Lake Michigan": (-87.0, 43.6), "Lake Huron": (-82.4, 44.8),
               "Lake Erie": (-81.2, 42.2), "Lake Ontario": (-77.9, 43.6), "Lake St Clair": (-82.7, 42.45)}


def shore_segments(path=GSHHG):
    """The lake and lake-island shore segments of the binned GSHHG file that
    cross the grid, each an (n, 2) array of longitude and latitude."""
    import h5py
    with h5py.File(path, "r") as file:
        read = lambda name: np.array(file[name])  # noqa: E731
        size = read("Bin_size_in_minutes")[0] / 60
        columns = read("N_bins_in_360_longitude_range")[0]
        info = read("Embedded_npts_levels_exit_entry_for_a_segment").astype(np.int64)
        first_point = read("Id_of_first_point_in_a_segment")
        first_segment = read("Id_of_first_segment_in_a_bin")
        segments_in_bin = read("N_segments_in_a_bin")
        dx = read("Relative_longitude_from_SW_corner_of_bin").astype(np.int64) & 0xFFFF
        dy = read("Relative_latitude_from_SW_corner_of_bin").astype(np.int64) & 0xFFFF
    points, level = info >> 9, (info >> 6) & 7
    segments = []
    for b in range(len(first_segment)):
        row, column = divmod(b, columns)
        south, west = 90 - (row + 1) * size, column * size - 360  # the Americas, west of Greenwich
        if not (west < EAST and west + size > WEST and south < NORTH and south + size > SOUTH):
            continue
        for s in range(first_segment[b], first_segment[b] + segments_in_bin[b]):
            if level[s] not in (LAKE_LEVEL, ISLAND_LEVEL):
                continue
            part = slice(first_point[s], first_point[s] + points[s])
            segments.append(np.c_[west + dx[part] * size / 65535, south + dy[part] * size / 65535])
    return segments


class GreatLakes:
    def __init__(self, path=GSHHG):
        width, height = int(round((EAST - WEST) / STEP)), int(round((NORTH - SOUTH) / STEP))
        image = Image.new("L", (width, height), 0)
        draw = ImageDraw.Draw(image)
        for segment in shore_segments(path):
            draw.line([self.cell(lon, lat) for lon, lat in segment], fill=1)
        for lon, lat in LAKE_POINTS.values():
            ImageDraw.floodfill(image, self.cell(lon, lat), 2)
        self.water = np.array(image) == 2
        self.shape = (height, width)

    @staticmethod
    def cell(lon, lat):
        return ((lon - WEST) / STEP, (NORTH - lat) / STEP)

    def at(self, lon, lat):
        """Whether each point (arrays of degrees) lies in a Great Lake."""
        x = np.floor((lon - WEST) / STEP).astype(int)
        y = np.floor((NORTH - lat) / STEP).astype(int)
        inside = (x >= 0) & (x < self.shape[1]) & (y >= 0) & (y < self.shape[0])
        result = np.zeros(np.shape(lon), bool)
        result[inside] = self.water[y[inside], x[inside]]
        return result
