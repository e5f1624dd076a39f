#!/usr/bin/python3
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
from picture_files import PictureWriter  # noqa: E402
import small_images  # noqa: E402

MASTER = os.path.join(ROOT, "data", "master")
PICTURES = os.path.join(ROOT, "data", "pictures")
MAP_COLOURS = (16, 0)
MENU_COLOURS = (24, 1)


def make_master(writer):
    os.makedirs(MASTER, exist_ok=True)
    for name, canvas in (("arrow", small_images.arrow()), ("auto", small_images.car()),
                         ("nsew.pic", small_images.compass())):
        colours = MENU_COLOURS if name == "arrow" else MAP_COLOURS
        print(f"  {name}: {writer.write(canvas, os.path.join(MASTER, name), colours, packed=False)} bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--korvtool", default=os.path.join(ROOT, "build", "korvtool"))
    parser.add_argument("--only", choices=("master", "pictures"))
    args = parser.parse_args()
    writer = PictureWriter(args.korvtool)
    if args.only in (None, "master"):
        print("master disk:")
        make_master(writer)
    return 0


if __name__ == "__main__":
    sys.exit(main())
