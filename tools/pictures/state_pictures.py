# SPDX-License-Identifier: GPL-2.0-or-later
"""The picture disk: a picture of each state among its neighbours and one of
each capital in its state, in the state's own picture colours.

Colour 0 is the background (other countries' land too) and the outline
around names, 1 the state's land and the dots of the water, 2 the
neighbours' outlines, the capital's star and the cities' dots, 3 the titles,
the state's rim and every name (the lightest colour on every background).

Every label drawn is recorded (self.manifest); a name that finds no place
raises NoRoom naming the picture, never a picture without it."""
import numpy as np

from canvas import Canvas, text_width
from cities import POSTAL_CODES
from labels import Labels, NoRoom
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
# On a capital picture the state stands alone, so its names go off its land
# with a leader line unless a place beside the dot covers next to none of it:
# a city's name nearly always, the capital's unless the way off the land is
# long (a pixel of land counts as 0.2 pixels of leader line for it, as 6 for a
# city), and not within 10 pixels of another dot. Names stand 10 pixels
# apart side by side, so that two never read as one.
CAPITAL_NAME = dict(gap=9, allowance=0.25, reach=70, land_cost=0.2, by_leader=True, crowd=10)
CITY_NAME = dict(gap=4, allowance=0.02, reach=90, land_cost=6, by_leader=True, crowd=10)
CAPITAL_SPACING = (10, 1)
CAPITAL_NAME_LAND = 0.04  # the capital's name covers at most this share of the land where it can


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
        self.manifest = {}  # picture file: its labels, cities and covered share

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

        labels = Labels(canvas, (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), land=own & inside_box)
        labels.record(name, "title", [name], (0, 6, 319, 6 + 8 * scale))
        labels.record(f"Capital: {capital}", "capital line", [capital], (0, 184, 319, 191))
        cx, cy = to_screen(outline.plane(np.array([self.cities.capital(name).lonlat])))[0]
        star_point(canvas, cx, cy, 5.5, SECOND)
        labels.mark(cx, cy, int(cx) - 6, int(cy) - 5, int(cx) + 6, int(cy) + 5)
        labels.beside(cx, cy, capital, TEXT, "capital", [capital], gap=8, stay_near=True)
        clear = ~region_lines(regions)
        clear[1:, :] &= clear[:-1, :]
        clear[:, 1:] &= clear[:, :-1]
        not_own = (regions != 1) & inside_box
        for other in self.neighbour_names(state):
            if other in others and (others[other] & inside_box).any():
                labels.inside(others[other] & clear & (regions != 1), other, TEXT, "neighbour", [other],
                              short=POSTAL_CODES[other], fallback=not_own)
        # A lake is named on itself near its middle, a sea off the lakes.
        water = (regions == 0) & clear & inside_box
        for water_name, point in WATERS.get(name, []) if detail >= 1 else []:
            near = to_screen(outline.plane(np.array([point])))[0]
            if water_name.startswith("Lake "):
                where = water & lake
                if where.any():
                    labels.inside(where, water_name, TEXT, "water", [water_name], near=near,
                                  short=water_name.replace("Lake ", "L. "), within=LAKE_NAME_REACH,
                                  fallback=not_own, fallback_within=2 * LAKE_NAME_REACH)
            else:
                where = water & ~lake
                if where.any():
                    labels.inside(where, water_name, TEXT, "water", [water_name], near=near,
                                  short=water_name.split(" ")[0] if "Ocean" in water_name else "G. of Mexico",
                                  within=SEA_NAME_REACH, fallback=not_own)
        if detail >= 1:
            for country, m in countries.items():
                if country in FOREIGN_LABELS and (m & inside_box).any():
                    labels.inside(m & clear, FOREIGN_LABELS[country], TEXT, "country", [country],
                                  fallback=not_own)
        self.note(f"S{state['number'] + 1}.pac", state, labels, own & inside_box)
        return canvas

    def note(self, picture, state, labels, land, cities=()):
        """The picture's entry in the manifest, with the share of the state's
        land that the name boxes cover."""
        covered = np.zeros_like(land)
        for label in labels.drawn:
            if label["kind"] not in ("title", "capital line", "population") and label["box"][1] < 182:
                x0, y0, x1, y1 = label["box"]
                covered[max(0, y0):y1 + 1, max(0, x0):x1 + 1] = True
        share = float((covered & land).sum()) / max(1, int(land.sum()))
        self.manifest[picture] = {"state": state["name"], "labels": labels.drawn,
                                  "covered_share": round(share, 4), "cities": list(cities)}

    # ---- the capital in its state -----------------------------------------
    def capital_picture(self, state, city_dots=CITY_DOTS):
        """The capital picture with the state's largest city and the next
        largest places; a city whose name finds no place is left out (its dot
        with it) and the next one taken, but the largest city is always shown."""
        left_out = set()
        while True:
            try:
                return self.capital_drawing(state, city_dots, left_out)
            except NoCityRoom as no_room:
                if no_room.city is None:
                    raise
                left_out.add(no_room.city)

    def capital_drawing(self, state, city_dots, left_out):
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
        canvas.centred_text(160, 182, capital.population_text, TEXT)

        labels = Labels(canvas, (6, top, 313, 178), land=own, spacing=CAPITAL_SPACING)
        labels.record(capital_name, "title", [capital_name], (0, 8, 319, 8 + 8 * (scale + 1)))
        labels.record(f"the capital of {name}", "title", [name], (0, below, 319, below + 7))
        labels.record(capital.population_text, "population", [capital_name], (0, 182, 319, 189))

        def place(city):
            return to_screen(outline.plane(np.array([city.lonlat])))[0]

        cx, cy = place(capital)
        star_point(canvas, cx, cy, 7, SECOND)
        labels.mark(cx, cy, int(cx) - 7, int(cy) - 6, int(cx) + 7, int(cy) + 6)
        dots = []  # (city, x, y)
        candidates = self.cities.largest(name, 4 * city_dots)
        for rank, city in enumerate(candidates):
            if len(dots) == city_dots:
                break
            if city.name in left_out:
                continue
            x, y = place(city)
            # The largest city is shown however near the capital it lies, the
            # next two if their dots stay apart, the others 8 pixels from any
            # place shown (a name that finds no room beside its dot goes
            # farther off, with a leader line).
            apart = 0 if rank == 0 else 4 if rank < 3 else 8
            if any((x - px) ** 2 + (y - py) ** 2 < apart ** 2 for _, px, py in dots + [(capital, cx, cy)]):
                continue  # too near a place already shown to tell apart
            if not own[int(y), int(x)]:
                x, y = nearest_inside(own, x, y)
            dots.append((city, x, y))
            canvas.disc(x, y, 1.6, SECOND)
            labels.mark(x, y, int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2)
        try:
            labels.beside(cx, cy, capital_name, TEXT, "capital", [capital_name],
                          max_land=CAPITAL_NAME_LAND * int(own.sum()), **CAPITAL_NAME)
        except NoRoom as no_room:
            raise NoCityRoom(f"C{state['number'] + 1}.pac: {no_room}", None) from None
        for rank, (city, x, y) in enumerate(dots):
            try:
                labels.beside(x, y, city.name, TEXT, "city", [city.name], **CITY_NAME)
            except NoRoom as no_room:
                raise NoCityRoom(f"C{state['number'] + 1}.pac: {no_room}",
                                 None if city is candidates[0] else city.name) from None
        self.note(f"C{state['number'] + 1}.pac", state, labels, own,
                  [{"name": c.name, "population": c.population, "year": c.year, "dot": [round(float(x), 1),
                                                                                         round(float(y), 1)],
                    "largest": c is candidates[0]} for c, x, y in dots])
        return canvas


class NoCityRoom(NoRoom):
    def __init__(self, message, city):
        super().__init__(message)
        self.city = city  # the city to leave out, or None when nothing may be


def nearest_inside(mask, x, y):
    """The middle of the mask's pixel nearest to (x, y): a coastal city's dot stays on its land."""
    ys, xs = np.nonzero(mask)
    k = np.argmin((xs + 0.5 - x) ** 2 + (ys + 0.5 - y) ** 2)
    return xs[k] + 0.5, ys[k] + 0.5
