"""The picture disk: a picture of each state and of each capital, in the
state's own picture colours."""
import numpy as np

from canvas import Canvas, polygon_mask, text_width

LAND, STAR, TEXT = 1, 2, 3


def draw_outline(canvas, outline, box, smallest_island_px=1.5):
    """The state filled in the land colour with a rim in the text colour; the
    capital's screen position is returned."""
    to_screen = outline.fit(box)
    rings = []
    for exterior, holes in outline.polygons:
        ring = to_screen(exterior)
        span = ring.max(axis=0) - ring.min(axis=0)
        if max(span) < smallest_island_px:
            continue  # islands smaller than a pixel or two would only be specks
        rings.append((ring, [to_screen(h) for h in holes]))
    land = np.zeros((canvas.height, canvas.width), bool)
    for ring, holes in rings:
        land |= polygon_mask([ring], canvas.width, canvas.height)
        for hole in holes:
            land &= ~polygon_mask([hole], canvas.width, canvas.height)
    inner = land.copy()
    inner[1:, :] &= land[:-1, :]
    inner[:-1, :] &= land[1:, :]
    inner[:, 1:] &= land[:, :-1]
    inner[:, :-1] &= land[:, 1:]
    canvas.mask(land, TEXT)
    canvas.mask(inner, LAND)
    return to_screen(outline.capital[None])[0]


def title_scale(text, widest=304):
    for scale in (3, 2):
        if text_width(text, scale) <= widest:
            return scale
    return 1


def label_beside(canvas, x, y, text, box):
    """The capital's name beside its star, on whichever side has room, on a
    bar of the background colour so that it reads over the land."""
    width = text_width(text)
    x = int(round(x))
    left = x + 7 if x + 7 + width <= box[2] else x - 7 - width
    left = max(box[0], min(left, box[2] - width))
    top = int(round(y)) - 4
    top = max(box[1], min(top, box[3] - 8))
    canvas.rectangle(left - 1, top - 1, left + width, top + 8, 0)
    canvas.text(left, top, text, TEXT)


def state_picture(state_name, capital_name, outline):
    canvas = Canvas(320, 200)
    canvas.frame(0, 0, 319, 199, STAR, 2)
    scale = title_scale(state_name)
    canvas.centred_text(160, 6, state_name, TEXT, scale, shadow=STAR)
    box = (14, 8 + 8 * scale + 8, 306, 170)
    cx, cy = draw_outline(canvas, outline, box)
    canvas.star(cx, cy, 5.5, 2.3, STAR)
    label_beside(canvas, cx, cy, capital_name, (4, box[1], 316, box[3] + 4))
    line = f"Capital: {capital_name}"
    canvas.centred_text(160, 180, line, TEXT)
    return canvas


def capital_picture(state_name, capital_name, outline):
    canvas = Canvas(320, 200)
    canvas.frame(0, 0, 319, 199, LAND, 2)
    scale = title_scale(capital_name)
    canvas.centred_text(160, 8, capital_name, TEXT, scale, shadow=STAR, scale_y=scale + 1)
    below = 8 + 8 * (scale + 1) + 6
    canvas.centred_text(160, below, f"the capital of {state_name}", LAND)
    box = (40, below + 16, 280, 190)
    cx, cy = draw_outline(canvas, outline, box)
    canvas.star(cx, cy, 7, 3, STAR)
    return canvas
