# SPDX-License-Identifier: GPL-2.0-or-later
"""Reading the Census Bureau's state boundaries from the us-atlas TopoJSON file."""
import json

from shapely.geometry import MultiPolygon, Polygon
from shapely.ops import unary_union


def _decode_arcs(topology):
    scale_x, scale_y = topology["transform"]["scale"]
    shift_x, shift_y = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:  # quantized and delta-encoded
            x += dx
            y += dy
            lon = x * scale_x + shift_x
            if lon > 0:
                lon -= 360  # the western Aleutians lie past the 180th meridian
            points.append((lon, y * scale_y + shift_y))
        arcs.append(points)
    return arcs


def _ring(arcs, indices):
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])  # consecutive arcs share an end point
    return points


def _polygon(arcs, rings):
    outer, *holes = [_ring(arcs, ring) for ring in rings]
    return Polygon(outer, holes)


def load_states(path):
    """Returns {state name: MultiPolygon in longitude/latitude degrees}.

    The District of Columbia is merged into Maryland, which surrounds most of it."""
    with open(path) as file:
        topology = json.load(file)
    arcs = _decode_arcs(topology)
    states = {}
    for geometry in topology["objects"]["states"]["geometries"]:
        if geometry["type"] == "Polygon":
            polygons = [_polygon(arcs, geometry["arcs"])]
        else:
            polygons = [_polygon(arcs, rings) for rings in geometry["arcs"]]
        states[geometry["properties"]["name"]] = MultiPolygon(polygons)
    states["Maryland"] = _as_multipolygon(
        unary_union([states["Maryland"], states.pop("District of Columbia")]).buffer(0))
    return states


def load_countries(path, names):
    """Returns {country name: MultiPolygon in degrees} of the named countries of
    a Natural Earth world-atlas file; eastern longitudes count on westwards past
    the 180th meridian, so that Russia's far east lies beside Alaska."""
    with open(path) as file:
        topology = json.load(file)
    arcs = _decode_arcs(topology)
    countries = {}
    for geometry in topology["objects"]["countries"]["geometries"]:
        name = geometry["properties"]["name"]
        if name not in names:
            continue
        if geometry["type"] == "Polygon":
            polygons = [_polygon(arcs, geometry["arcs"])]
        else:
            polygons = [_polygon(arcs, rings) for rings in geometry["arcs"]]
        countries[name] = MultiPolygon(polygons).buffer(0)
    return countries


def _as_multipolygon(shape):
    return shape if isinstance(shape, MultiPolygon) else MultiPolygon([shape])
