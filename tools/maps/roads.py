"""The roads the game drives on a map, traced pixel by pixel as the game's
drive does it (major axis first, diagonal steps by the error term)."""


def trace(x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    sx, sy = (dx > 0) - (dx < 0), (dy > 0) - (dy < 0)
    long, short = max(abs(dx), abs(dy)), min(abs(dx), abs(dy))
    x_major = abs(dx) >= abs(dy)
    err = long // 2
    x, y = x0, y0
    pixels = []
    for _ in range(long):
        err += short
        diagonal = err >= long
        if diagonal:
            err -= long
        if x_major:
            x += sx
            y += sy if diagonal else 0
        else:
            y += sy
            x += sx if diagonal else 0
        pixels.append((x, y))
    return pixels


def map_point(state, map_number, capital_mode):
    """Where a state stands on the given map, or None when it is not drawn there."""
    if state["on_west_map"] == map_number:
        return tuple(state["capital_point"] if capital_mode else state["label"])
    point = tuple(state["other_map_point"])
    return point if point[0] > 0 else None


def legs(tables, map_number):
    """Every leg the game can draw on the map: (name, from state, to state,
    [(start, end), ...]). A leg between two states may only run through them."""
    states = tables["states"]
    waypoint = tables["waypoint"]
    bent = {(tuple(waypoint["border_end"]), tuple(waypoint["capital_end"])),
            (tuple(waypoint["capital_end"]), tuple(waypoint["border_end"]))}
    via = tuple(waypoint["via"])
    alaska, hawaii = 48, 49
    result = []

    def slot_point(a, b):
        for n in states[a]["neighbours"]:
            if n["state"] == b:
                return tuple(n["border"])
        return None

    def add(name, a, b, points):
        segments = []
        for start, end in zip(points[:-1], points[1:]):
            if (start, end) in bent:
                segments += [(start, via), (via, end)]
            else:
                segments.append((start, end))
        result.append((name, a, b, segments))

    for a, sa in enumerate(states):
        for n in sa["neighbours"]:
            b = n["state"]
            sb = states[b]
            boat = a >= alaska or b >= alaska
            for capital_mode in (0, 1):
                mode = "capital" if capital_mode else "state"
                pa = map_point(sa, map_number, capital_mode)
                pb = map_point(sb, map_number, capital_mode)
                name = f"{sa['name']} to {sb['name']} ({mode} mode)"
                if sa["on_west_map"] == map_number:
                    b1 = tuple(n["border"])
                    if sb["on_west_map"] == map_number:
                        b2 = slot_point(b, a)
                        if boat:
                            add(name, a, b, [pa, b1, b2, pb])
                        else:
                            add(name, a, b, [pa, b1])
                            add(name, a, b, [b2, pb])
                    elif pb is not None:
                        add(name, a, b, [pa, b1, pb])  # the other side, redrawn on this map
                    elif b in (alaska, hawaii) and map_number == 0:
                        pass
                    else:
                        add(name, a, b, [pa, b1])
                elif pa is not None and sb["on_west_map"] != map_number:
                    # Neither is at home here: the route redraw joins their points
                    # through the midpoint (or runs to the map's edge for Alaska and Hawaii).
                    if b == alaska:
                        add(name, a, b, [pa, (2, 2)])
                    elif b == hawaii:
                        add(name, a, b, [pa, (2, 90)])
                    elif pb is not None and a < b:
                        mid = (int((pa[0] + pb[0]) / 2), int((pa[1] + pb[1]) / 2))
                        add(name, a, b, [pa, mid, pb])
    return result
