#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Generates the two map pictures, "krv48" (the 48 contiguous states) and
"west.map" (the Pacific), from the Census Bureau's state boundaries.

The shapes are projected (Albers equal-area), then bent smoothly onto the
game's own points with a thin-plate spline whose control points are the real
capitals at the capital points and the real borders at the border points;
where a label point would still fall outside its state, a point inside the
state is pinned to it. The result is drawn as a majority of a 3 x 3 supersample,
borders one pixel wide, and every state made one 4-connected area, clear of
the text rows the game writes on. The game's own map checks ("korvtool
check-maps") steer the corrections and must all pass.

usage: make_maps.py [--korvtool PATH] [--out DIR] [--preview DIR]"""
import argparse
import os
import sys

import numpy as np
from shapely.geometry import Point
from shapely.ops import nearest_points

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import raster  # noqa: E402
from geography import ALASKA_NUMBER, HAWAII_NUMBER, ROOT, Geography, load_tables, map_point, scaled_islands  # noqa: E402
from map_report import MapReport  # noqa: E402
from warp import ThinPlateWarp, fit_affine, fit_similarity  # noqa: E402
import map_settings  # noqa: E402

BORDER_REACH = 3         # the car drives from a border point into both states
CAPITAL_MARGIN_KM = 6    # capitals are nudged this far inside their states
MERGE_KM = 10            # control points closer than this are one point


def centre(p):
    return np.asarray(p, float) + 0.5  # the middle of pixel (x, y)


def densify(ring, step_km=3.0):
    ring = np.asarray(ring, float)
    pieces = []
    for a, b in zip(ring[:-1], ring[1:]):
        n = max(1, int(np.hypot(*(b - a)) / step_km))
        pieces.append(a + (b - a) * (np.arange(n)[:, None] / n))
    return np.vstack(pieces)


class Group:
    """States drawn with one warp: the contiguous states, or Alaska, or Hawaii."""

    def __init__(self, name, states, shapes):
        self.name = name
        self.states = states
        self.shapes = shapes      # {state: MultiPolygon in km}
        self.controls = []        # (source km, target screen, why)
        self.rough = None
        self.warp = None

    def add(self, source, target, why):
        self.controls.append((np.asarray(source, float), np.asarray(target, float), why))

    def merged_controls(self):
        sources = np.array([c[0] for c in self.controls])
        targets = np.array([c[1] for c in self.controls])
        used = np.zeros(len(sources), bool)
        merged_s, merged_t = [], []
        for i in range(len(sources)):
            if used[i]:
                continue
            group = np.nonzero(~used & (np.hypot(*(sources - sources[i]).T) < MERGE_KM))[0]
            used[group] = True
            merged_s.append(sources[group].mean(axis=0))
            merged_t.append(targets[group].mean(axis=0))
        return np.array(merged_s), np.array(merged_t)

    def fit(self):
        sources, targets = self.merged_controls()
        if len(sources) <= 2:
            self.warp = fit_similarity(sources, targets, map_settings.Y_RATIO)
            self.warp.inverse = lambda target, start: start
        else:
            self.warp = ThinPlateWarp(self.rough, sources, targets)

    def preimage(self, screen_point):
        start = self.rough_inverse(screen_point)
        return self.warp.inverse(screen_point, start) if hasattr(self.warp, "inverse") else start

    def rough_inverse(self, screen_point):
        origin = self.rough(np.zeros((1, 2)))[0]
        ex = self.rough(np.array([[1.0, 0.0]]))[0] - origin
        ey = self.rough(np.array([[0.0, 1.0]]))[0] - origin
        return np.linalg.solve(np.c_[ex, ey], np.asarray(screen_point, float) - origin)

    def warped_shapes(self):
        out = {}
        for s in self.states:
            out[s] = [(self.warp(densify(p.exterior.coords)), [self.warp(densify(h.coords)) for h in p.interiors])
                      for p in self.shapes[s].geoms]
        return out


class MapBuilder:
    def __init__(self, geo, map_number, korvtool, compass, log):
        self.geo = geo
        self.korvtool = korvtool
        self.compass = compass  # the compass image file, when there is one yet
        self.tables = geo.tables
        self.states = self.tables["states"]
        self.map_number = map_number
        self.settings = map_settings.MAPS[map_number]
        self.log = log
        self.seeds = {s: map_point(self.states[s], map_number, 0) for s in range(50)
                      if map_point(self.states[s], map_number, 0)}
        self.home = [s for s in self.seeds if self.states[s]["on_west_map"] == map_number]
        self.groups = self.make_groups()
        self.road_claims = {}  # pixels given to the state whose road runs over them
        self.border_claims = {}  # pixels that bring a border point near both its states

    # ---- control points -------------------------------------------------
    def make_groups(self):
        geo = self.geo
        contiguous = [s for s in self.seeds if s < 48]
        groups = [Group("contiguous", contiguous, {s: geo.shapes[s] for s in contiguous})]
        if ALASKA_NUMBER in self.seeds:
            groups.append(Group("Alaska", [ALASKA_NUMBER], {ALASKA_NUMBER: geo.shapes[ALASKA_NUMBER]}))
        if HAWAII_NUMBER in self.seeds:
            islands = self.settings["hawaii_islands"]
            shape = geo.shapes[HAWAII_NUMBER]
            kept = [p for p in shape.geoms if p.area >= islands["smallest_km2"]]
            from shapely.geometry import MultiPolygon
            groups.append(Group("Hawaii", [HAWAII_NUMBER],
                                {HAWAII_NUMBER: scaled_islands(MultiPolygon(kept), islands["enlarge"])}))
        for group in groups:
            self.initial_controls(group)
        return groups

    def initial_controls(self, group):
        geo, states = self.geo, self.states
        home = [s for s in group.states if s in self.home]
        anchors = self.settings["anchors"].get(group.name, [])
        rough_pairs = [(geo.capitals[s], states[s]["capital_point"]) for s in home]
        rough_pairs += [(geo.project(a["lonlat"], a.get("state", group.states[0])), a["point"]) for a in anchors]
        rough_pairs += [(self.interior(s), self.seeds[s]) for s in self.settings["rough_seeds"] if s in group.states]
        src, dst = zip(*rough_pairs)
        if len(src) >= 3:
            group.rough = fit_affine(src, dst)
        else:
            group.rough = fit_similarity(src, dst, map_settings.Y_RATIO)
        for s in home:
            group.add(geo.inside_point(s, geo.capitals[s], CAPITAL_MARGIN_KM), centre(states[s]["capital_point"]),
                      f"capital of {states[s]['name']}")
        for a in anchors:
            group.add(geo.project(a["lonlat"], a.get("state", group.states[0])), centre(a["point"]), a["why"])
        for s in self.settings["seed_controls"]:
            if s in group.states:
                # States known only by their seed: pinned from the start, so that
                # the warp does not drift far from the capitals.
                source = group.rough_inverse(centre(self.seeds[s]))
                group.add(geo.inside_point(s, source, self.pixel_km(group) * 0.7), centre(self.seeds[s]),
                          f"label point of {states[s]['name']}")
        group.fit()
        # Border points and ports, each at the nearest point of the real border
        # (or coast) to where the capitals alone would put it.
        for a in home:
            for b, p in geo.neighbours(a):
                if b not in group.states and not (a >= 48 or b >= 48):
                    continue
                if a == HAWAII_NUMBER:
                    continue  # its islands are placed by their own fit; the port is checked
                source = group.preimage(centre(p))
                if a >= 48 or b >= 48:
                    line = geo.shapes[a].boundary
                    why = f"port of {states[a]['name']}"
                else:
                    line = geo.shared_border(a, b)
                    why = f"border {states[a]['name']}-{states[b]['name']}"
                group.add(nearest_points(line, Point(source))[0].coords[0], centre(p), why)
        group.fit()

    def interior(self, s):
        shape = self.geo.shapes[s]
        return np.array(shape.representative_point().coords[0]) if not shape.centroid.within(shape) \
            else np.array(shape.centroid.coords[0])

    def pin_seed(self, s):
        """Pins a point inside the state to its seed; each further try goes
        deeper inside, so that the whole pixel lands in the state."""
        group = next(g for g in self.groups if s in g.states)
        why = f"label point of {self.states[s]['name']}"
        tries = sum(1 for c in group.controls if c[2] == why)
        group.controls = [c for c in group.controls if c[2] != why]
        source = group.preimage(centre(self.seeds[s]))
        margin = self.pixel_km(group) * 0.7 * (1 + tries)
        group.add(self.geo.inside_point(s, source, margin), centre(self.seeds[s]), why)
        group.fit()

    def pixel_km(self, group):
        """The size of a screen column in kilometres, by the rough placement."""
        return 1.0 / np.hypot(*(group.rough(np.array([[1.0, 0.0]])) - group.rough(np.zeros((1, 2))))[0])

    # ---- drawing --------------------------------------------------------
    def meeting_pixels(self):
        """{point: {pixel: state}} of the points where four states meet."""
        names = {s["name"]: n for n, s in enumerate(self.states)}
        return {tuple(m["point"]): {(m["point"][0] + dx, m["point"][1] + dy): names[name]
                                    for name, (dx, dy) in m["corners"].items()}
                for m in self.settings["meeting_points"]}

    def protected_points(self, grid):
        protected = {}
        meeting = self.meeting_pixels()
        for corners in meeting.values():
            protected.update(corners)
        for s in self.home:
            for n in self.states[s]["neighbours"]:
                x, y = n["border"]
                if (x, y) in meeting:
                    continue
                if 0 <= x < 320 and 0 <= y < 200:
                    owner = grid[y, x]
                    if owner not in (s, n["state"]) and s < 48 and n["state"] < 48:
                        owner = s
                    if owner != raster.SEA:
                        protected[(x, y)] = int(owner)
        for s in self.home:
            protected[tuple(self.states[s]["capital_point"])] = s
        for s, p in self.seeds.items():
            protected[p] = s
        for p, s in self.border_claims.items():
            protected.setdefault(p, s)
        for p, s in self.road_claims.items():
            protected.setdefault(p, s)
        return protected

    def draw(self):
        shapes = {}
        for group in self.groups:
            shapes.update(group.warped_shapes())
        grid = raster.majority_grid(shapes, sorted(shapes))
        # The game writes across text row 0 and in the message rows: no land there.
        grid[:self.settings["top_row"]] = raster.SEA
        grid[raster.MESSAGE_ROWS_Y:] = raster.SEA
        land = grid != raster.SEA
        protected = self.protected_points(grid)
        # A seed that the shapes put outside its state is not forced in: the
        # warp must be corrected instead.
        bad_seeds = [s for s, (x, y) in self.seeds.items()
                     if not (0 <= x < 320 and 0 <= y < 200) or grid[y, x] != s]
        if bad_seeds:
            return None, bad_seeds
        raster.force_points(grid, protected)
        raster.draw_borders(grid, protected)
        for x, y in self.meeting_pixels():
            grid[y, x] = raster.SEA
        raster.join_pieces(grid, land, self.seeds, protected, self.settings["smallest_piece"],
                           self.settings["widest_water"], self.log)
        raster.remove_unseeded(grid, self.seeds)
        return grid, []

    def claim_road_pixels(self, grid, crossings):
        """A road that clips the corner of a third state takes those pixels for
        the nearer of its own two states."""
        from scipy import ndimage
        for a, b, pixels in crossings:
            far_a = ndimage.distance_transform_edt(grid != a)
            far_b = ndimage.distance_transform_edt(grid != b)
            for x, y in pixels:
                owner = a if far_a[y, x] <= far_b[y, x] else b
                self.log(f"  road pixel {(x, y)} given to {self.states[owner]['name']}")
                self.road_claims[(x, y)] = owner

    def claim_border_pixels(self, grid, reaches):
        """A border point farther than the car may drive from one of its two
        states gets a line of that state's pixels from its nearest one."""
        for r in reaches:
            for state, distance in ((r["a"], r["to_a"]), (r["b"], r["to_b"])):
                if distance <= BORDER_REACH:
                    continue
                px, py = r["point"]
                ys, xs = np.nonzero(grid == state)
                nearest = np.argmin((xs - px) ** 2 + (ys - py) ** 2)
                line = [(px, py)] + raster.trace(px, py, int(xs[nearest]), int(ys[nearest]))[:-1]
                for p in line:
                    self.log(f"  border pixel {p} given to {self.states[state]['name']}")
                    self.border_claims[p] = state

    def build(self):
        for round_number in range(40):
            grid, bad_seeds = self.draw()
            if bad_seeds:
                for s in bad_seeds:
                    self.log(f"  pinning the label point of {self.states[s]['name']}")
                    self.pin_seed(s)
                continue
            image = raster.to_image_bytes(grid)
            report = MapReport(self.korvtool, image, self.map_number, self.compass)
            far = [r for r in report.border_reaches if max(r["to_a"], r["to_b"]) > BORDER_REACH]
            if (report.crossings or far) and round_number < 30:
                self.claim_road_pixels(grid, report.crossings)
                self.claim_border_pixels(grid, far)
                continue
            return image, grid, report
        raise RuntimeError("the map did not settle")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--korvtool", default=os.path.join(ROOT, "build", "korvtool"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "master"))
    parser.add_argument("--preview", help="also write enlarged PNG previews with state colours here")
    args = parser.parse_args()
    geo = Geography(load_tables(args.korvtool))
    ok = True
    for map_number, file_name in ((0, "krv48"), (1, "west.map")):
        print(f"{file_name}:")
        compass = os.path.join(args.out, "nsew.pic")
        builder = MapBuilder(geo, map_number, args.korvtool, compass if os.path.exists(compass) else None, print)
        image, grid, report = builder.build()
        names = [s["name"] for s in geo.tables["states"]]
        for a, b, capital_mode, crossed in report.road_failures:
            mode = "capital" if capital_mode else "state"
            print(f"  road: {names[a]} to {names[b]} ({mode} mode) crosses {', '.join(names[c] for c in crossed)}")
        for text in report.failures:
            print(f"  FAILED: {text}")
        ok &= not report.failures
        reach = max(max(r["to_a"], r["to_b"]) for r in report.border_reaches)
        print(f"  land border points at most {reach:.2f} px from each of their states")
        if map_number == 0:
            print(f"  log-area correlation {report.log_area_correlation:.4f}")
        with open(os.path.join(args.out, file_name), "wb") as file:
            file.write(image)
        if args.preview:
            write_preview(grid, builder, os.path.join(args.preview, file_name + ".png"))
            np.save(os.path.join(args.preview, file_name + ".npy"), grid)
    return 0 if ok else 1


def write_preview(grid, builder, path):
    from PIL import Image
    rng = np.random.RandomState(7)
    palette = rng.randint(70, 250, (50, 3)).astype(np.uint8)
    rgb = np.zeros((200, 320, 3), np.uint8)
    rgb[grid >= 0] = palette[grid[grid >= 0]]
    for s, (x, y) in builder.seeds.items():
        if 0 <= x < 320 and 0 <= y < 200:
            rgb[y, x] = 255
    for s in builder.home:
        x, y = builder.states[s]["capital_point"]
        rgb[y, x] = 0
    Image.fromarray(rgb).resize((960, 600), Image.NEAREST).save(path)


if __name__ == "__main__":
    sys.exit(main())
