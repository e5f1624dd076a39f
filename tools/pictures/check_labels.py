#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the picture disk's label manifest (docs/picture-labels.json) against
the game's geography: every state picture names each of its real
neighbours among the 48 contiguous states, every city dot of a capital
picture is named and the state's largest city is one of them, every capital
picture shows its capital's population with its year or source, and no
picture's names cover more of the state's own land than ALLOWANCE. Prints the
covered share of every picture.

usage: check_labels.py [--korvtool PATH]"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MANIFEST = os.path.join(ROOT, "docs", "picture-labels.json")
# The share of the state's land the names may cover (the aim is 5 %): on a
# state picture the names go on the neighbours and the sea, on a capital
# picture off the state with leader lines.
ALLOWANCE = {"S": 0.08, "C": 0.08}


def problems(manifest, states):
    found = []
    for s in states:
        number = s["number"] + 1
        state = manifest.get(f"S{number}.pac")
        capital = manifest.get(f"C{number}.pac")
        if state is None or capital is None:
            found.append(f"{s['name']}: a picture is missing from the manifest")
            continue
        named = {n for label in state["labels"] if label["kind"] == "neighbour" for n in label["names"]}
        for n in s["neighbours"]:
            other = states[n["state"]]["name"]
            if n["state"] < 48 and s["number"] < 48 and other not in named:
                found.append(f"S{number}.pac: the neighbour {other} is not named")
        cities = {n for label in capital["labels"] if label["kind"] == "city" for n in label["names"]}
        for city in capital["cities"]:
            if city["name"] not in cities:
                found.append(f"C{number}.pac: the dot of {city['name']} has no name")
        if capital["cities"] and not any(c["largest"] for c in capital["cities"]):
            found.append(f"C{number}.pac: the state's largest city is not shown")
        population = [label["text"] for label in capital["labels"] if label["kind"] == "population"]
        if len(population) != 1 or not population[0].endswith((" (2020)", " (GeoNames)")):
            found.append(f"C{number}.pac: the population is not shown with its year or source: {population}")
        for picture, entry in ((f"S{number}.pac", state), (f"C{number}.pac", capital)):
            if entry["covered_share"] > ALLOWANCE[picture[0]]:
                found.append(f"{picture}: names cover {entry['covered_share']:.1%} of the state's land")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--korvtool", default=os.path.join(ROOT, "build", "korvtool"))
    args = parser.parse_args()
    tables = json.loads(subprocess.run([args.korvtool, "tables", "--json"], check=True, capture_output=True,
                                       text=True).stdout)
    with open(MANIFEST) as file:
        manifest = json.load(file)
    for picture, entry in manifest.items():
        print(f"  {picture:8} {entry['state']:15} names cover {entry['covered_share']:6.1%} of the land")
    found = problems(manifest, tables["states"])
    for problem in found:
        print(f"check_labels: {problem}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
