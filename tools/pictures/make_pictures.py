#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Generates the pictures of the bundled disks with the game's own font and
picture code: on the master disk the menus, the title, closing and logo
pictures and the small images, and on the picture disk the fifty state and
fifty capital pictures with the region value.

usage: make_pictures.py [--korvtool PATH] [--only master|pictures]"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from font import ROOT  # noqa: E402
from picture_files import PictureTooLarge, PictureWriter  # noqa: E402
import small_images  # noqa: E402
import menus  # noqa: E402
from cities import Cities  # noqa: E402
from lakes import GreatLakes  # noqa: E402
from contact_sheet import write_contact_sheet  # noqa: E402
from state_pictures import CITY_DOTS, FOREIGN, PictureMaker  # noqa: E402
from labels import NoRoom  # noqa: E402
from outlines import load_outlines  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "tools", "maps"))
from geography import ATLAS, WORLD_ATLAS, load_tables  # noqa: E402
from topology import load_countries, load_states  # noqa: E402

MASTER = os.path.join(ROOT, "data", "master")
PICTURES = os.path.join(ROOT, "data", "pictures")
CONTACT_SHEET = os.path.join(ROOT, "docs", "picture-disk.png")
MANIFEST = os.path.join(ROOT, "docs", "picture-labels.json")
MAP_COLOURS = (16, 0)
MENU_COLOURS = (24, 1)
LOGO_COLOURS = (7, 0)


def make_master(writer):
    os.makedirs(MASTER, exist_ok=True)
    for name, canvas in (("arrow", small_images.arrow()), ("auto", small_images.car()),
                         ("nsew.pic", small_images.compass())):
        colours = MENU_COLOURS if name == "arrow" else MAP_COLOURS
        print(f"  {name}: {writer.write(canvas, os.path.join(MASTER, name), colours, packed=False)} bytes")
    main_map = read_map(os.path.join(MASTER, "krv48"))
    for name, canvas, colours, packed in (
            ("menu1", menus.main_menu(), MENU_COLOURS, False),
            ("menu2", menus.options_menu(), MENU_COLOURS, False),
            ("qmenu", menus.editor_menu(), MENU_COLOURS, False),
            ("car.pic", menus.title_picture(main_map), MENU_COLOURS, True),
            ("exit.pic", menus.closing_picture(), MAP_COLOURS, True),
            ("logo.dat", menus.logo_picture(), LOGO_COLOURS, True)):
        print(f"  {name}: {writer.write(canvas, os.path.join(MASTER, name), colours, packed)} bytes")
    # Where the game finds the other two disks, relative to the master disk.
    with open(os.path.join(MASTER, "define.kvd"), "wb") as file:
        file.write(b"..\\pictures\\\r\n..\\questions\\\r\n")
    print("  define.kvd")


def read_map(path):
    """The colours of a full-screen plain picture (the maps are made first)."""
    import numpy as np
    with open(path, "rb") as file:
        data = np.frombuffer(file.read()[6:], np.uint8).reshape(200, 80)
    return np.stack([(data >> shift) & 3 for shift in (6, 4, 2, 0)], axis=2).reshape(200, 320)


def make_picture_disk(writer, tables):
    os.makedirs(PICTURES, exist_ok=True)
    states = tables["states"]
    maker = PictureMaker(load_outlines([s["name"] for s in states]), load_states(ATLAS),
                         load_countries(WORLD_ATLAS, FOREIGN), GreatLakes(), Cities(), tables)
    largest = 0
    for s in states:
        colours = tuple(s["picture_colours"])
        number = s["number"] + 1
        # A picture too detailed to pack is drawn again with less until it packs.
        for prefix, drawings in (("S", [lambda d=d: maker.state_picture(s, d) for d in (2, 1, 0)]),
                                 ("C", [lambda n=n: maker.capital_picture(s, n) for n in (CITY_DOTS, 3, 0)])):
            path = os.path.join(PICTURES, f"{prefix}{number}.pac")
            for attempt, draw in enumerate(drawings):
                try:
                    size = writer.write(draw(), path, colours, packed=True)
                    break
                except NoRoom as no_room:
                    raise SystemExit(f"make_pictures: {prefix}{number}.pac ({s['name']}): {no_room}") from None
                except PictureTooLarge as too_large:
                    if attempt + 1 == len(drawings):
                        raise
                    print(f"  {too_large}; simplified")
            largest = max(largest, size)
    print(f"  S1.pac-S50.pac, C1.pac-C50.pac: largest {largest} bytes")
    # The region value: 9 selects all fifty states as destinations.
    with open(os.path.join(PICTURES, "region.byt"), "wb") as file:
        file.write(bytes([9, 0]))
    print("  region.byt: 9")
    write_manifest(maker.manifest)
    print(f"  {os.path.relpath(MANIFEST, ROOT)}")
    write_contact_sheet(writer.korvtool, tables, PICTURES, CONTACT_SHEET)
    print(f"  {os.path.relpath(CONTACT_SHEET, ROOT)}")


def write_manifest(manifest):
    """Every label drawn on the picture disk, picture by picture, in the order
    of the disk, with the share of the state's land the names cover."""
    import json
    order = sorted(manifest, key=lambda p: (p[0] != "S", int(p[1:].split(".")[0])))
    with open(MANIFEST, "w") as file:
        json.dump({p: manifest[p] for p in order}, file, indent=1, sort_keys=True)
        file.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--korvtool", default=os.path.join(ROOT, "build", "korvtool"))
    parser.add_argument("--only", choices=("master", "pictures"))
    args = parser.parse_args()
    writer = PictureWriter(args.korvtool)
    if args.only in (None, "master"):
        print("master disk:")
        make_master(writer)
    if args.only in (None, "pictures"):
        print("picture disk:")
        make_picture_disk(writer, load_tables(args.korvtool))
    return 0


if __name__ == "__main__":
    sys.exit(main())
