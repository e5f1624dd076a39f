# SPDX-License-Identifier: GPL-2.0-or-later
"""The master disk's full-screen pictures: the three menus, the title, the
closing picture and the logo."""
import numpy as np

from canvas import Canvas, text_width
from small_images import ARROW, CAR

GAME_NAME = "KORVANTO"
ARROW_X = 64
ARROW_WIDTH = len(ARROW[0])
ARROW_HEIGHT = len(ARROW)
ITEM_X = ARROW_X + ARROW_WIDTH + 8   # the item texts start right of the arrow

MAIN_ITEMS = [  # at the arrow's rows, top to bottom
    "Explore the map: states",
    "Road trip: states",
    "Explore the map: capitals",
    "Road trip: capitals",
    "Question game",
    "Options",
    "Exit",
]
MAIN_ROWS = [39, 50, 61, 72, 83, 94, 105]

EDITOR_ITEMS = [
    "Make a new question set",
    "Change a question set",
    "Copy a question set",
    "Quit",
]
EDITOR_ROWS = [44, 64, 84, 104]
OPTION_ROWS = [37, 53, 69, 85, 101]

CYAN, MAGENTA, WHITE = 1, 2, 3


def item_top(arrow_y):
    """Text rows centred on the arrow's rows."""
    return arrow_y + (ARROW_HEIGHT - 8) // 2


def draw_car(canvas, x, y, scale, body=MAGENTA, trim=WHITE):
    """The car mark drawn large: each of its pixels a scale x scale block."""
    colours = {"2": body, "3": trim}
    for row, line in enumerate(CAR):
        for column, c in enumerate(line):
            if c in colours:
                canvas.rectangle(x + column * scale, y + row * scale, x + (column + 1) * scale - 1,
                                 y + (row + 1) * scale - 1, colours[c])


def road(canvas, y, colour, dash=None):
    canvas.rectangle(4, y, 315, y + 1, colour)
    if dash is not None:
        for x in range(8, 312, 16):
            canvas.rectangle(x, y + 5, x + 7, y + 5, dash)
    canvas.rectangle(4, y + 10, 315, y + 11, colour)


def menu_frame(canvas):
    canvas.frame(0, 0, 319, 199, CYAN, 2)
    canvas.frame(4, 4, 315, 195, MAGENTA, 1)


def main_menu():
    canvas = Canvas(320, 200)
    menu_frame(canvas)
    canvas.centred_text(160, 8, GAME_NAME, WHITE, scale=3, shadow=MAGENTA)
    for text, y in zip(MAIN_ITEMS, MAIN_ROWS):
        canvas.text(ITEM_X, item_top(y), text, CYAN)
    canvas.centred_text(160, 124, "SPACE moves the arrow", WHITE)
    canvas.centred_text(160, 136, "RETURN chooses", WHITE)
    road(canvas, 156, CYAN, dash=WHITE)
    draw_car(canvas, 40, 150, 4)
    draw_car(canvas, 236, 150, 4, body=CYAN, trim=WHITE)
    canvas.centred_text(160, 178, "The fifty United States", MAGENTA)
    return canvas


def options_menu():
    """Rows 5 to 13 from column 11 stay free: the game writes its settings there."""
    canvas = Canvas(320, 200)
    menu_frame(canvas)
    canvas.centred_text(160, 10, "OPTIONS", WHITE, scale=2, shadow=MAGENTA)
    canvas.text(12, item_top(OPTION_ROWS[0]) + 8, "Music", CYAN)
    canvas.text(12, item_top(OPTION_ROWS[2]) + 8, "Clock", CYAN)
    canvas.centred_text(160, 132, "SPACE moves the arrow", WHITE)
    canvas.centred_text(160, 144, "RETURN chooses", WHITE)
    road(canvas, 166, CYAN, dash=WHITE)
    draw_car(canvas, 136, 160, 4)
    return canvas


def editor_menu():
    canvas = Canvas(320, 200)
    menu_frame(canvas)
    canvas.centred_text(160, 8, GAME_NAME, WHITE, scale=2, shadow=MAGENTA)
    canvas.centred_text(160, 26, "Question Editor", MAGENTA)
    for text, y in zip(EDITOR_ITEMS, EDITOR_ROWS):
        canvas.text(ITEM_X, item_top(y), text, CYAN)
    canvas.centred_text(160, 136, "SPACE moves the arrow", WHITE)
    canvas.centred_text(160, 148, "RETURN chooses", WHITE)
    canvas.centred_text(160, 172, "Write questions for the game", MAGENTA)
    return canvas


def title_picture(main_map_colours):
    """The title: the game's name over the main map (its land in cyan, its
    borders in the background colour)."""
    canvas = Canvas(320, 200)
    land = main_map_colours == 1
    canvas.mask(land, CYAN)
    canvas.rectangle(40, 64, 279, 112, 0)
    canvas.frame(40, 64, 279, 112, WHITE, 1)
    canvas.centred_text(160, 70, GAME_NAME, WHITE, scale=3, shadow=MAGENTA, scale_y=4)
    canvas.centred_text(160, 182, "A road trip through the fifty states", WHITE)
    return canvas


def closing_picture():
    """Shown with the maps' colours: green, red and yellow on black."""
    green, red, yellow = 1, 2, 3
    canvas = Canvas(320, 200)
    canvas.frame(0, 0, 319, 199, green, 2)
    canvas.centred_text(160, 30, "GOODBYE!", yellow, scale=4, shadow=red)
    canvas.centred_text(160, 80, "Thank you for travelling", green)
    canvas.centred_text(160, 92, "with " + GAME_NAME, green)
    canvas.centred_text(160, 112, "Come back soon!", yellow)
    road(canvas, 146, green, dash=yellow)
    draw_car(canvas, 200, 140, 4, body=red, trim=yellow)
    canvas.centred_text(160, 178, "press a key", red)
    return canvas


def logo_picture():
    """Shown with light grey behind green, red and brown."""
    green, red, brown = 1, 2, 3
    canvas = Canvas(320, 200)
    canvas.star(160, 70, 44, 14, red, points=4, rotation=-np.pi / 2)
    canvas.star(160, 70, 30, 10, brown, points=4, rotation=-np.pi / 4)
    canvas.disc(160, 70, 6, green)
    canvas.centred_text(160, 120, GAME_NAME, green, scale=4, shadow=brown)
    canvas.centred_text(160, 164, "a geography game", red)
    return canvas
