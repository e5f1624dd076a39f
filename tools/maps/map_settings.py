"""What the map generator needs beyond the real geography and the game's
tables: the few choices made by eye for each map."""

# Screen rows are taller than columns: a kilometre takes 1.14 times as many
# columns as rows on the game's maps (measured from the capital points).
Y_RATIO = 1 / 1.14

MAPS = {
    0: {  # "krv48", the 48 contiguous states
        # The northern edge would touch the top of the screen: Maine's northern
        # tip and Washington's coast are pulled a little inside it.
        "anchors": {"contiguous": [
            {"lonlat": (-69.22, 47.46), "point": (297, 2), "why": "northern tip of Maine", "state": 16},
            {"lonlat": (-123.0, 49.0), "point": (31, 2), "why": "Washington at the Strait of Georgia", "state": 44},
            {"lonlat": (-124.7, 48.38), "point": (21, 4), "why": "Cape Flattery", "state": 44},
        ]},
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
        # Roads the game's points make unavoidable, as (state, state, [states crossed]):
        # on this map the boat lines of the west coast run to fixed points on the
        #   left edge ((2, 2) for Alaska, (2, 90) for Hawaii) and cannot miss the
        #   coastal states between.
        "road_exceptions": [
            ("California", "Alaska", ["Oregon"]),
            ("Oregon", "Hawaii", ["California"]),
            ("Washington", "Hawaii", ["Oregon", "California"]),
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
        "rough_seeds": [1, 4, 9, 13, 23, 24, 25, 28, 31, 33, 38, 40, 41, 47],
        "seed_controls": [1, 4, 9, 13, 23, 24, 25, 28, 31, 33, 38, 40, 41, 47, 12, 21, 2, 15, 46, 22],
        "meeting_points": [],
        # Roads that the route redraw joins straight between two seeds of states
        # drawn small here; the game's points leave no room for them:
        # - the four-corners pairs meet only in a point, which the straight line
        #   between their seeds misses;
        # - Missouri borders Nebraska and Oklahoma only along a pixel or two, and
        #   New Mexico borders Oklahoma only at the end of its panhandle.
        "road_exceptions": [
            ("Arizona", "Colorado", ["New Mexico"]),
            ("New Mexico", "Utah", ["Colorado"]),
            ("Missouri", "Nebraska", ["Kansas"]),
            ("Missouri", "Oklahoma", ["Arkansas"]),
            ("New Mexico", "Oklahoma", ["Texas"]),
        ],
        "hawaii_islands": {"smallest_km2": 100.0, "enlarge": 2.5},
        "smallest_piece": 3,
        "widest_water": {},
    },
}
