# SPDX-License-Identifier: GPL-2.0-or-later
"""The three small images: the menu arrow, the car mark and the compass."""
from canvas import Canvas

# The arrow is drawn by exclusive-or on the menus' background (colour 0), where
# it shows in its own colours: white with a magenta edge.
ARROW = [
    "........3.......",
    "........33......",
    "22222222323.....",
    "233333333323....",
    "2333333333323...",
    "233333333323....",
    "22222222323.....",
    "........33......",
    "........3.......",
]

# The car mark, copied onto the maps (black is the sea's and the borders'
# colour): a red car with yellow windows and wheels.
CAR = [
    "..2332..",
    "22222222",
    "22222222",
    ".3....3.",
]


def from_art(rows):
    canvas = Canvas(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ".":
                canvas.plot(x, y, int(c))
    return canvas


def arrow():
    return from_art(ARROW)


def car():
    return from_art(CAR)


COMPASS_SIZE = 44  # fits the free sea at its three places on the maps, above the message rows


def compass():
    """N, S, E and W around a four-pointed star, in the maps' colours: yellow
    letters, the north point red, the others green, on black."""
    size = COMPASS_SIZE
    canvas = Canvas(size, size)
    c = size / 2
    reach_x, reach_y = 13.5, 12.5
    waist = 3.2
    arms = {
        "north": [(c, c - reach_y), (c + waist, c - waist * 0.83), (c, c), (c - waist, c - waist * 0.83)],
        "south": [(c, c + reach_y), (c + waist, c + waist * 0.83), (c, c), (c - waist, c + waist * 0.83)],
        "east": [(c + reach_x, c), (c + waist, c - waist * 0.83), (c, c), (c + waist, c + waist * 0.83)],
        "west": [(c - reach_x, c), (c - waist, c - waist * 0.83), (c, c), (c - waist, c + waist * 0.83)],
    }
    for direction, points in arms.items():
        canvas.polygon(points, 2 if direction == "north" else 1)
    canvas.disc(c, c, 2.0, 3)
    canvas.centred_text(size // 2, 0, "N", 3)
    canvas.centred_text(size // 2, size - 8, "S", 3)
    canvas.text(0, size // 2 - 4, "W", 3)
    canvas.text(size - 8, size // 2 - 4, "E", 3)
    return canvas
