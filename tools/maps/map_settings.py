# SPDX-License-Identifier: GPL-2.0-or-later
"""What the map generator needs beyond the real geography and the game's
tables: the few choices made by eye for each map."""

# Screen rows are taller than columns: a kilometre takes 1.14 times as many
# columns as rows on the game's maps (measured from the capital points).
Y_RATIO = 1 / 1.14

MAPS = {
    0: {  # "krv48", the 48 contiguous states
        # The game's points leave the north little room below text row 0:
        # Maine's northern tip and Washington's coast are pinned just below it,
        # and whatever still reaches higher is cut off.
        "anchors": {"contiguous": [
            {"lonlat": (-69.22, 47.46), "point": (297, 9), "why": "northern tip of Maine", "state": 16},
            {"lonlat": (-123.0, 49.0), "point": (31, 9), "why": "Washington at the Strait of Georgia", "state": 44},
            {"lonlat": (-124.7, 48.38), "point": (21, 11), "why": "Cape Flattery", "state": 44},
            # Southern New England keeps its place against Maine's pull, so that
            # Rhode Island stays wide enough for its roads.
            {"lonlat": (-69.95, 41.68), "point": (310, 39), "why": "Cape Cod at Chatham", "state": 18},
            {"lonlat": (-71.48, 41.36), "point": (306, 49), "why": "Point Judith", "state": 36},
        ]},
        "top_row": 9,               # the first row with land: rows 0-7 hold text, row 8 keeps it apart
        "rough_seeds": [],
        "seed_controls": [],
        "smallest_piece": 3,        # pieces smaller than this (in pixels) are left out
        "widest_water": {},         # per state: the widest water a bridge may cross (default 2 px)
        # Where four states meet in a point: the point itself is border, and each
        # state keeps the diagonal pixel on its side, so that all four pairs meet.
        "meeting_points": [
            {"point": (92, 92), "corners": {"Utah": (-1, -1), "Colorado": (1, -1),
                                            "Arizona": (-1, 1), "New Mexico": (1, 1)}},
        ],
    },
    1: {  # "west.map", the Pacific
        "anchors": {
            "Alaska": [{"lonlat": (-148.0, 65.75), "point": (212, 29), "why": "label point of Alaska", "state": 48}],
            "Hawaii": [{"lonlat": (-156.6, 19.5), "point": (175, 143), "why": "label point of Hawaii", "state": 49}],
        },
        # The states east of the coast are known only by their seeds: the middle
        # points of those drawn whole place the contiguous states roughly, and
        # every seed is pinned inside its state.
        "top_row": 9,
        "rough_seeds": [1, 4, 9, 13, 23, 24, 25, 28, 31, 33, 38, 40, 41, 47],
        "seed_controls": [1, 4, 9, 13, 23, 24, 25, 28, 31, 33, 38, 40, 41, 47, 12, 21, 2, 15, 46, 22],
        "meeting_points": [],
        "hawaii_islands": {"smallest_km2": 100.0, "enlarge": 2.5},
        "smallest_piece": 3,
        "widest_water": {},
    },
}
