"""The checks a map picture must pass, as the game relies on them (the same
checks as the map test of the test suite, used here to steer the generator)."""
import math

import numpy as np
from scipy import ndimage

from roads import legs, map_point, trace

WIDTH, HEIGHT = 320, 200
NEAR_EDGE = 12       # a seed this close to the screen edge may have a clipped area
BORDER_REACH = 3     # a land border point lies this close to the border of its two states
PORT_REACH = 2       # a port lies this close to its state's land and to open sea
FOUR = ndimage.generate_binary_structure(2, 1)


def colours_of(image_bytes):
    data = np.frombuffer(image_bytes[6:], np.uint8).reshape(HEIGHT, WIDTH // 4)
    return np.stack([(data >> shift) & 3 for shift in (6, 4, 2, 0)], axis=2).reshape(HEIGHT, WIDTH)


def seeds(tables, map_number):
    return {number: map_point(state, map_number, 0)
            for number, state in enumerate(tables["states"]) if map_point(state, map_number, 0)}


def on_screen(p):
    return 0 <= p[0] < WIDTH and 0 <= p[1] < HEIGHT


def near(mask, p, reach):
    """Whether the mask has a pixel within reach columns and rows of p."""
    x, y = p
    return bool(mask[max(0, y - reach):y + reach + 1, max(0, x - reach):x + reach + 1].any())


class MapReport:
    def __init__(self, colours, tables, map_number, exceptions=()):
        self.colours = colours
        self.tables = tables
        self.map_number = map_number
        self.states = tables["states"]
        self.failures = []
        self.road_failures = []
        self.labels, _ = ndimage.label(colours == 1, structure=FOUR)
        self.seeds = seeds(tables, map_number)
        self.area_of = {}
        for s, p in self.seeds.items():
            self.area_of[s] = int(self.labels[p[1], p[0]]) if on_screen(p) else 0
        self.exceptions = list(exceptions)
        self.check_seeds()
        self.check_capitals()
        self.check_borders()
        self.check_roads()

    def fail(self, text):
        self.failures.append(text)

    def name(self, s):
        return self.states[s]["name"]

    def state_mask(self, s):
        return self.labels == self.area_of[s]

    def check_seeds(self):
        owner = {}
        for s, p in self.seeds.items():
            area = self.area_of[s]
            if area == 0:
                self.fail(f"seed of {self.name(s)} at {p} is not on land")
                continue
            if area in owner:
                self.fail(f"{self.name(s)} and {self.name(owner[area])} share one area")
            owner[area] = s
        for s, p in self.seeds.items():
            area = self.area_of[s]
            if area == 0:
                continue
            mask = self.labels == area
            touches = mask[0].any() or mask[-1].any() or mask[:, 0].any() or mask[:, -1].any()
            edge_distance = min(p[0], p[1], WIDTH - 1 - p[0], HEIGHT - 1 - p[1])
            if touches and edge_distance > NEAR_EDGE:
                self.fail(f"area of {self.name(s)} touches the screen edge")
        for t, st in enumerate(self.states):
            points = []
            if st["on_west_map"] == self.map_number:
                points = [tuple(st["label"]), tuple(st["capital_point"])]
            elif t in self.seeds:
                points = [self.seeds[t]]
            for p in points:
                if not on_screen(p):
                    continue
                area = self.labels[p[1], p[0]]
                if area and owner.get(area, t) != t:
                    self.fail(f"point {p} of {self.name(t)} lies in {self.name(owner[area])}")
        self.owner = owner

    def check_capitals(self):
        for s, st in enumerate(self.states):
            if st["on_west_map"] != self.map_number:
                continue
            x, y = st["capital_point"]
            if self.labels[y, x] != self.area_of[s] or self.area_of[s] == 0:
                self.fail(f"capital point of {self.name(s)} ({x}, {y}) is not in its state")

    def border_mask(self, a, b):
        grow = lambda m: ndimage.binary_dilation(m, structure=np.ones((3, 3), bool))
        return grow(self.state_mask(a)) & grow(self.state_mask(b))

    def check_borders(self):
        # Open sea: colour 0 that is not a border line, no land beside it.
        sea = self.colours == 0
        open_sea = sea & ~ndimage.binary_dilation(~sea, structure=FOUR)
        for a, st in enumerate(self.states):
            if st["on_west_map"] != self.map_number:
                continue
            for n in st["neighbours"]:
                b, p = n["state"], tuple(n["border"])
                if a >= 48 or b >= 48:
                    if not (near(self.state_mask(a), p, PORT_REACH) and near(open_sea, p, PORT_REACH)):
                        self.fail(f"port of {self.name(a)} towards {self.name(b)} at {p} is not on the coast")
                    continue
                if b not in self.seeds or self.area_of.get(b, 0) == 0 or self.area_of[a] == 0:
                    continue
                if not near(self.border_mask(a, b), p, BORDER_REACH):
                    self.fail(f"border point of {self.name(a)} towards {self.name(b)} at {p} is off their border")

    def check_roads(self):
        self.crossings = []  # (a, b, pixels in a third state) of the roads that are not excepted
        for name, a, b, segments in legs(self.tables, self.map_number):
            allowed = {self.area_of.get(a, 0), self.area_of.get(b, 0), 0}
            crossed, pixels = set(), []
            for start, end in segments:
                for x, y in trace(*start, *end):
                    if on_screen((x, y)) and self.labels[y, x] not in allowed:
                        crossed.add(self.owner.get(self.labels[y, x], -1))
                        pixels.append((x, y))
            if crossed:
                text = f"{name} crosses {', '.join(self.name(c) for c in sorted(crossed))}"
                self.road_failures.append(text)
                if not self.excepted(a, b, crossed):
                    self.fail(text)
                    self.crossings.append((a, b, pixels))

    def excepted(self, a, b, crossed):
        names = {self.name(a), self.name(b)}
        return any(names == {x, y} and {self.name(c) for c in crossed} <= set(third)
                   for x, y, third in self.exceptions)

    def pixel_areas(self):
        return {s: int((self.labels == self.area_of[s]).sum()) for s in self.seeds if self.area_of[s]}

    def compass_clear(self, x, y, width, height):
        left = x // 4 * 4
        box = self.colours[y:y + height, left:left + width]
        return not (box == 1).any()


def log_area_correlation(pixel_areas, real_areas):
    states = sorted(pixel_areas)
    a = np.log([pixel_areas[s] for s in states])
    b = np.log([real_areas[s] for s in states])
    return float(np.corrcoef(a, b)[0, 1])
