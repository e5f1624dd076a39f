# SPDX-License-Identifier: GPL-2.0-or-later
"""The inputs of the map generator: the game's tables, the capitals' positions
and the projected state shapes."""
import csv
import json
import os
import subprocess

import numpy as np
from shapely import affinity
from shapely.geometry import MultiPolygon, Point, Polygon
from shapely.ops import unary_union

from projection import ALASKA, CONTIGUOUS, HAWAII
from topology import load_states

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ATLAS = os.path.join(HERE, "node_modules", "us-atlas", "states-10m.json")
WORLD_ATLAS = os.path.join(HERE, "node_modules", "world-atlas", "countries-10m.json")
CAPITALS = os.path.join(ROOT, "tools", "pictures", "capitals.csv")
ALASKA_NUMBER, HAWAII_NUMBER = 48, 49


def projection_of(number):
    """Alaska and Hawaii have conics of their own; the maps place them apart."""
    return {ALASKA_NUMBER: ALASKA, HAWAII_NUMBER: HAWAII}.get(number, CONTIGUOUS)


def load_tables(korvtool):
    """The game's own geography tables, from the built program."""
    output = subprocess.run([korvtool, "tables", "--json"], check=True, capture_output=True, text=True).stdout
    return json.loads(output)


def map_point(state, map_number, capital_mode):
    """Where a state stands on the given map, or None when it is not drawn there."""
    if state["on_west_map"] == map_number:
        return tuple(state["capital_point"] if capital_mode else state["label"])
    point = tuple(state["other_map_point"])
    return point if point[0] > 0 else None


def load_capitals():
    with open(CAPITALS) as file:
        rows = csv.DictReader(line for line in file if not line.startswith("#"))
        return {row["state"]: (float(row["longitude"]), float(row["latitude"])) for row in rows}


def project_shape(shape, projection):
    def ring(coords):
        lon, lat = np.asarray(coords).T
        return np.c_[projection(lon, lat)]
    return MultiPolygon([Polygon(ring(p.exterior.coords), [ring(h.coords) for h in p.interiors])
                         for p in shape.geoms])


class Geography:
    """State shapes and capitals in projected kilometres (x east, y north)."""

    def __init__(self, tables):
        self.tables = tables
        self.names = [s["name"] for s in tables["states"]]
        lonlat = load_states(ATLAS)
        capitals = load_capitals()
        self.shapes = {}
        self.capitals = {}
        for number, name in enumerate(self.names):
            projection = projection_of(number)
            self.shapes[number] = project_shape(lonlat[name], projection)
            lon, lat = capitals[name]
            self.capitals[number] = np.array(projection(lon, lat), float)
        self.lonlat = lonlat

    def project(self, lonlat, number):
        return np.array(projection_of(number)(lonlat[0], lonlat[1]), float)

    def state(self, number):
        return self.tables["states"][number]

    def neighbours(self, number):
        return [(n["state"], tuple(n["border"])) for n in self.state(number)["neighbours"]]

    def inside_point(self, number, near, margin_km):
        """The point of the state at least margin_km inside its outline that lies
        nearest to near (near itself when it is already that far inside)."""
        shape = self.shapes[number]
        inner = shape.buffer(-margin_km)
        if inner.is_empty:
            inner = shape
        point = Point(near)
        if inner.contains(point):
            return np.array(near, float)
        from shapely.ops import nearest_points
        return np.array(nearest_points(inner, point)[0].coords[0])

    def shared_border(self, a, b, clear_km=0.0):
        """The real border line between two states (a point for the four corners),
        without its ends where a third state comes within clear_km, so that a
        border point pinned on it stays away from the corners of other states."""
        line = self.shapes[a].buffer(0.5).intersection(self.shapes[b].buffer(0.5))
        if clear_km <= 0:
            return line
        others = [shape for number, shape in self.shapes.items() if number not in (a, b)
                  and shape.distance(line) < clear_km]
        if not others:
            return line
        trimmed = line.difference(unary_union(others).buffer(clear_km))
        return line if trimmed.is_empty else trimmed


def _as_multipolygon(shape):
    return shape if isinstance(shape, MultiPolygon) else MultiPolygon([shape])


def scaled_islands(shape, factor):
    """Each island enlarged about its own centre (islands that then overlap merge)."""
    grown = unary_union([affinity.scale(p, factor, factor, origin="centroid") for p in shape.geoms])
    return _as_multipolygon(grown)
