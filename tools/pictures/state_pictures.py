# SPDX-License-Identifier: GPL-2.0-or-later
"""The picture disk: a picture of each state among its neighbours and one of
each capital in its state, in the state's own picture colours.

Colour 0 is the background (other countries' land too), 1 the state's land
and the dots of the water, 2 the neighbours' outlines and names and the
capital's star, 3 the titles, the state's rim and the cities."""
import numpy as np

from canvas import Canvas, text_width
from cities import POSTAL_CODES
from labels import Labels
from outlines import shape_mask

LAND, SECOND, TEXT = 1, 2, 3
FOREIGN = ("Canada", "Mexico", "Cuba", "Bahamas", "Russia")
FOREIGN_LABELS = {"Canada": "CANADA", "Mexico": "MEXICO", "Russia": "RUSSIA"}
# The seas and lakes a state has a shore on, each named near a point of it
# (longitude, latitude) where it fits.
PACIFIC, ATLANTIC, GULF = ("Pacific Ocean", (-126.5, 41.0)), ("Atlantic Ocean", (-70.0, 36.0)), \
    ("Gulf of Mexico", (-89.5, 27.5))
SUPERIOR, MICHIGAN, HURON = ("Lake Superior", (-88.0, 47.3)), ("Lake Michigan", (-87.0, 43.6)), \
    ("Lake Huron", (-82.6, 44.6))
ERIE, ONTARIO = ("Lake Erie", (-81.6, 41.8)), ("Lake Ontario", (-77.6, 43.5))
WATERS = {
    "Alabama": [GULF], "California": [PACIFIC], "Connecticut": [ATLANTIC], "Delaware": [ATLANTIC],
    "Florida": [GULF, ATLANTIC], "Georgia": [ATLANTIC], "Illinois": [MICHIGAN], "Indiana": [MICHIGAN],
    "Louisiana": [GULF], "Maine": [ATLANTIC], "Maryland": [ATLANTIC], "Massachusetts": [ATLANTIC],
    "Michigan": [MICHIGAN, SUPERIOR, HURON, ERIE], "Minnesota": [SUPERIOR], "Mississippi": [GULF],
    "New Hampshire": [ATLANTIC], "New Jersey": [ATLANTIC], "New York": [ONTARIO, ERIE, ATLANTIC],
    "North Carolina": [ATLANTIC], "Ohio": [ERIE], "Oregon": [PACIFIC], "Pennsylvania": [ERIE],
    "Rhode Island": [ATLANTIC], "South Carolina": [ATLANTIC], "Texas": [GULF], "Virginia": [ATLANTIC],
    "Washington": [PACIFIC], "Wisconsin": [MICHIGAN, SUPERIOR],
    "Alaska": [("Pacific Ocean", (-150.0, 55.0))], "Hawaii": [("Pacific Ocean", (-157.5, 21.9))],
}
LAKE_NAME_REACH, SEA_NAME_REACH = 45, 140  # how far from its point a water's name may go (px)
NEIGHBOUR_MARGIN = 1.5   # the state takes this part of the picture's width or height
CAPITAL_OUTLINE = (84, 44, 236, 164)  # the capital picture's state outline fits in here,
CAPITAL_SCALE = 0.85     # at most this part of its size on the state picture
CITY_DOTS = 5            # the largest other cities shown as dots


def title_scale(text, widest=304):
    for scale in (3, 2):
        if text_width(text, scale) <= widest:
            return scale
    return 1


def state_view_box(name):
    """Where a state picture draws its map: below the title, above the bottom line."""
    return (4, 6 + 8 * title_scale(name) + 2 + 4, 315, 177)


def rim(mask):
    """The pixels of the mask that touch a pixel outside it."""
    inner = mask.copy()
    inner[1:, :] &= mask[:-1, :]
    inner[:-1, :] &= mask[1:, :]
    inner[:, 1:] &= mask[:, :-1]
    inner[:, :-1] &= mask[:, 1:]
    return mask & ~inner


def region_lines(regions):
    """One-pixel lines between differing regions (an array of region numbers):
    a pixel is on a line when its right or lower neighbour differs."""
    line = np.zeros(regions.shape, bool)
    line[:, :-1] |= regions[:, :-1] != regions[:, 1:]
    line[:-1, :] |= regions[:-1, :] != regions[1:, :]
    return line


def water_dots(shape):
    """Water as rows of dots, the rows shifted by half: every byte of a row
    the same, so that it packs into runs."""
    ys, xs = np.mgrid[0:shape[0], 0:shape[1]]
    return ((ys % 4 == 0) & (xs % 4 == 0)) | ((ys % 4 == 2) & (xs % 4 == 2))


def star_point(canvas, x, y, outer, colour):
    canvas.star(x, y, outer, outer * 0.42, colour)


def with_commas(number):
    return f"{number:,}"


class PictureMaker:
    def __init__(self, outlines, shapes, foreign, lakes, cities, tables):
        self.outlines = outlines      # {state name: Outline}
        self.shapes = shapes          # {state name: MultiPolygon in degrees}
        self.foreign = foreign        # {country name: MultiPolygon in degrees}
        self.lakes = lakes            # the Great Lakes (GreatLakes)
        self.cities = cities
        self.states = tables["states"]

    def neighbour_names(self, state):
        return [self.states[n["state"]]["name"] for n in state["neighbours"]
                if n["state"] < 48 and state["number"] < 48]

    # ---- the state among its neighbours ------------------------------------
    def state_picture(self, state, detail=2):
        """detail 2 draws everything; 1 leaves out the water's dots; 0 also the
        names of the waters and of other countries (for a picture that would
        not pack)."""
        name, capital = state["name"], state["capital"]
        outline = self.outlines[name]
        canvas = Canvas(320, 200)
        scale = title_scale(name)
        box = state_view_box(name)
        to_screen = outline.fit(box, NEIGHBOUR_MARGIN)
        w, h = canvas.width, canvas.height

        def mask(shape):
            return shape_mask(shape, to_screen, w, h, outline.plane)

        # Regions: 0 water, 1 the state, 2.. other states, then other countries.
        regions = np.zeros((h, w), np.int32)
        others = {}
        for other, shape in sorted(self.shapes.items()):
            if other != name:
                m = mask(shape)
                if m.any():
                    others[other] = m
                    regions[m] = 2 + len(others)
        countries = {}
        for country in FOREIGN:
            m = mask(self.foreign[country]) & (regions == 0)
            if m.any():
                countries[country] = m
                regions[m] = 100 + len(countries)
        # The Great Lakes are water also where the other countries' shapes cover them.
        ys, xs = np.mgrid[0:h, 0:w]
        lonlat = outline.unplane(outline.unfit(box, NEIGHBOUR_MARGIN)(np.c_[xs.ravel() + 0.5, ys.ravel() + 0.5]))
        lake = self.lakes.at(lonlat[:, 0], lonlat[:, 1]).reshape(h, w)
        regions[lake & (regions >= 100)] = 0
        own = mask(self.shapes[name])
        regions[own] = 1
        inside_box = np.zeros((h, w), bool)
        inside_box[box[1]:box[3] + 1, box[0]:box[2] + 1] = True

        if detail >= 2:
            canvas.mask((regions == 0) & water_dots((h, w)) & inside_box, LAND)
        lines = region_lines(regions) & ~own & inside_box
        canvas.mask(lines, SECOND)
        canvas.mask(own & inside_box, LAND)
        canvas.mask(rim(own) & inside_box, TEXT)

        canvas.frame(0, 0, 319, 199, SECOND, 2)
        canvas.rectangle(box[0], box[1] - 1, box[2], box[1] - 1, SECOND)
        canvas.rectangle(box[0], box[3] + 1, box[2], box[3] + 1, SECOND)
        canvas.centred_text(160, 6, name, TEXT, scale, shadow=SECOND)
        canvas.centred_text(160, 184, f"Capital: {capital}", TEXT)

        labels = Labels(canvas, (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1))
        cx, cy = to_screen(outline.plane(np.array([self.cities.capital(name).lonlat])))[0]
        star_point(canvas, cx, cy, 5.5, SECOND)
        labels.take(int(cx) - 6, int(cy) - 5, int(cx) + 6, int(cy) + 5)
        labels.beside(cx, cy, capital, TEXT, bar=0, gap=8)
        clear = ~region_lines(regions)
        clear[1:, :] &= clear[:-1, :]
        clear[:, 1:] &= clear[:, :-1]
        for other in self.neighbour_names(state):
            if other in others:
                labels.inside(others[other] & clear & (regions != 1), other, SECOND, short=POSTAL_CODES[other])
        # A lake is named only on itself near its middle, a sea only off the lakes.
        water = (regions == 0) & clear
        for water_name, point in WATERS.get(name, []) if detail >= 1 else []:
            near = to_screen(outline.plane(np.array([point])))[0]
            if water_name.startswith("Lake "):
                labels.inside(water & lake, water_name, LAND, near=near, bar=0,
                              short=water_name.replace("Lake ", "L. "), within=LAKE_NAME_REACH)
            else:
                labels.inside(water & ~lake, water_name, LAND, near=near, bar=0, within=SEA_NAME_REACH)
        if detail >= 1:
            for country, m in countries.items():
                if country in FOREIGN_LABELS:
                    labels.inside(m & clear, FOREIGN_LABELS[country], SECOND)
        return canvas

    # ---- the capital in its state -----------------------------------------
    def capital_picture(self, state, city_dots=CITY_DOTS):
        name, capital_name = state["name"], state["capital"]
        outline = self.outlines[name]
        capital = self.cities.capital(name)
        canvas = Canvas(320, 200)
        canvas.frame(0, 0, 319, 199, LAND, 2)
        scale = title_scale(capital_name)
        canvas.centred_text(160, 8, capital_name, TEXT, scale, shadow=SECOND, scale_y=scale + 1)
        below = 8 + 8 * (scale + 1) + 6
        canvas.centred_text(160, below, f"the capital of {name}", LAND)
        top = below + 14
        box = (CAPITAL_OUTLINE[0], max(top + 4, CAPITAL_OUTLINE[1]), CAPITAL_OUTLINE[2], CAPITAL_OUTLINE[3])
        # Smaller than on the state picture, however the outline's shape fits the box.
        largest = CAPITAL_SCALE * outline.fit_scale(state_view_box(name), NEIGHBOUR_MARGIN)
        to_screen = outline.fit(box, max(1.0, outline.fit_scale(box) / largest))
        own = shape_mask(self.shapes[name], to_screen, canvas.width, canvas.height, outline.plane)
        canvas.mask(own, LAND)
        canvas.mask(rim(own), TEXT)
        canvas.centred_text(160, 182, f"Population {with_commas(capital.population)}", TEXT)

        labels = Labels(canvas, (6, top, 313, 178))

        def place(city):
            return to_screen(outline.plane(np.array([city.lonlat])))[0]

        cx, cy = place(capital)
        star_point(canvas, cx, cy, 7, SECOND)
        labels.take(int(cx) - 7, int(cy) - 6, int(cx) + 7, int(cy) + 6)
        dots = []  # (city, x, y)
        for city in self.cities.largest(name, 4 * city_dots):
            if len(dots) == city_dots:
                break
            x, y = place(city)
            if any((x - px) ** 2 + (y - py) ** 2 < 8 ** 2 for _, px, py in dots + [(capital, cx, cy)]):
                continue  # too near a place already shown to tell apart
            dots.append((city, x, y))
            canvas.disc(x, y, 1.6, TEXT)
            labels.take(int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2)
        labels.beside(cx, cy, capital_name, TEXT, bar=0, gap=9)
        for city, x, y in dots:
            labels.beside(x, y, city.name, TEXT, bar=0, gap=4)
        return canvas
