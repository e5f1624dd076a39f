# SPDX-License-Identifier: GPL-2.0-or-later
"""Places names on a picture so that none covers another, a dot, the title
or the frame, and as little of the state's own land as can be: each name goes
where it fits best, farther off with a one-pixel leader line when nothing
near is free, and a name that finds no place at all is an error, never left
out. Every name drawn is recorded with its kind, the place it names and its
box, for the pictures' manifest."""
import numpy as np

from canvas import GLYPHS, text_width


class NoRoom(Exception):
    """A name that fits nowhere on its picture."""


def text_mask(lines, width):
    """The font pixels of the lines, each centred in width."""
    mask = np.zeros((8 * len(lines), width), bool)
    for i, line in enumerate(lines):
        x = (width - text_width(line)) // 2
        for j, char in enumerate(line):
            mask[8 * i:8 * i + 8, x + 8 * j:x + 8 * j + 8] |= GLYPHS[ord(char)]
    return mask


def grown(mask):
    """The mask and every pixel touching it, diagonals too."""
    out = mask.copy()
    out[1:, :] |= mask[:-1, :]
    out[:-1, :] |= mask[1:, :]
    out[:, 1:] |= out[:, :-1].copy()
    out[:, :-1] |= out[:, 1:].copy()
    return out


class Labels:
    def __init__(self, canvas, box, land=None, outline=0, spacing=(0, 0)):
        self.canvas = canvas
        self.box = box  # x0, y0, x1, y1: names stay inside it
        self.taken = np.zeros((canvas.height, canvas.width), bool)
        self.land = land if land is not None else np.zeros_like(self.taken)  # the state's own land
        self.outline = outline  # the colour around letters over the picture
        self.drawn = []         # the manifest's entries: text, kind, names, box
        self.points = []        # the dots and stars: a name drawn off its own keeps away from the others
        self.spacing = spacing  # pixels kept clear beside and above/below a name, past its outline

    def mark(self, x, y, x0, y0, x1, y1):
        """A dot or star at (x, y) whose pixels fill the box: taken, and kept clear of other names."""
        self.points.append((x, y))
        self.take(x0, y0, x1, y1)

    def take(self, x0, y0, x1, y1):
        self.taken[max(0, y0):y1 + 1, max(0, x0):x1 + 1] = True

    def free(self, x0, y0, x1, y1):
        bx0, by0, bx1, by1 = self.box
        if x0 < bx0 or y0 < by0 or x1 > bx1 or y1 > by1:
            return False
        return not self.taken[y0:y1 + 1, x0:x1 + 1].any()

    def land_under(self, x0, y0, x1, y1):
        return int(self.land[max(0, y0):y1 + 1, max(0, x0):x1 + 1].sum())

    def record(self, text, kind, names, box):
        self.drawn.append({"text": text, "kind": kind, "names": names, "box": [int(v) for v in box]})

    def draw(self, left, top, lines, colour, kind, names):
        """Draws the lines (one name, perhaps in two lines or short) in colour
        with a one-pixel outline, takes their place and records them."""
        width = max(text_width(line) for line in lines)
        height = 8 * len(lines)
        glyphs = text_mask(lines, width)
        ring = np.pad(glyphs, 1)
        ring = grown(ring) & ~ring
        h, w = self.canvas.height, self.canvas.width
        for mask, paint in ((ring, self.outline), (np.pad(glyphs, 1), colour)):
            ys, xs = np.nonzero(mask)
            ys, xs = ys + top - 1, xs + left - 1
            keep = (ys >= 0) & (ys < h) & (xs >= 0) & (xs < w)
            self.canvas.pixels[ys[keep], xs[keep]] = paint
        box = (left - 1, top - 1, left + width, top + height)
        sx, sy = self.spacing
        self.take(box[0] - 1 - sx, box[1] - 1 - sy, box[2] + 1 + sx, box[3] + 1 + sy)
        self.record(" ".join(lines), kind, names, box)
        return box

    def leader(self, x, y, box, colour):
        """A one-pixel line from the point (not over its dot) to the nearest pixel of the box's edge."""
        for px, py in self.line_points(x, y, box):
            self.canvas.plot(px, py, colour)
            self.take(px, py, px, py)

    def beside(self, x, y, text, colour, kind, names, gap=4, reach=60, stay_near=False, allowance=1 / 3,
               land_cost=4, by_leader=False, crowd=6, max_land=None):
        """The name beside the point (x, y): of the free places right, left,
        above or below it the one covering the least of the state's land,
        nearest first; failing those, a free place up to `reach` pixels away
        with a leader line (with stay_near, only when nothing near is free).
        A farther place costs its covered land times land_cost plus its
        distance: from the point to the name's middle, or with by_leader the
        length of its leader line; much more when another dot lies within
        `crowd` pixels of the name. With max_land, places covering more than
        that many pixels of the land are taken only when no other is free.
        Raises NoRoom when there is none."""
        width = text_width(text)
        x, y = int(round(x)), int(round(y))
        right, left, level = x + gap, x - gap - width, y - 4
        above, below, centre = y - gap - 8, y + gap, x - width // 2
        near = [(right, level), (left, level), (centre, above), (centre, below)]
        near += [(side, level + dy) for dy in (-5, 5) for side in (right, left)]
        near += [(side, top) for top in (above, below) for side in (x, x - width)]
        near += [(side, level + dy) for dy in (-10, 10) for side in (right, left)]
        fits = [(self.land_under(lx - 1, ty - 1, lx + width, ty + 8), i, lx, ty)
                for i, (lx, ty) in enumerate(near) if self.free(lx - 2, ty - 2, lx + width + 1, ty + 9)]
        if max_land is not None:
            fits = [f for f in fits if f[0] <= max_land]
        area = (width + 2) * 10
        # A name beside its point unless that hides much of the state's land
        # and a place farther off (with a leader line) hides far less.
        if fits and (stay_near or min(fits)[0] <= area * allowance):
            _, _, lx, ty = min(fits)
            self.draw(lx, ty, [text], colour, kind, names)
            return
        far = [(covered * land_cost + 2 * abs(i), lx, ty, False) for covered, i, lx, ty in fits]
        far += self.far_places(x, y, width, reach, land_cost, by_leader, crowd, max_land)
        # The best place whose leader line crosses no other name (and, with
        # by_leader, passes by the fewest other dots).
        best = None
        for cost, lx, ty, leader in sorted(far):
            if best is not None and cost >= best[0]:
                break
            box = (lx - 1, ty - 1, lx + width, ty + 8)
            if leader and by_leader:
                cost += 150 * self.passed_points(x, y, box)
                if best is not None and cost >= best[0]:
                    continue
            if leader and not self.line_free(x, y, box):
                continue
            best = (cost, lx, ty, leader)
            if not by_leader:
                break
        if best is not None:
            _, lx, ty, leader = best
            box = self.draw(lx, ty, [text], colour, kind, names)
            if leader:
                self.leader(x, y, box, colour)
            return
        if max_land is not None:
            return self.beside(x, y, text, colour, kind, names, gap, reach, stay_near, allowance, land_cost,
                               by_leader, crowd)
        raise NoRoom(f"no room for the {kind} name {text!r}")

    def far_places(self, x, y, width, reach, land_cost, by_leader, margin, max_land=None):
        """The free places for a name of that width up to reach pixels from
        (x, y), every second pixel, with their cost: (cost, left, top, True)."""
        tops, lefts = np.meshgrid(np.arange(y - reach, y + reach + 1, 2),
                                  np.arange(x - reach - width, x + reach + 1, 2), indexing="ij")
        tops, lefts = tops.ravel(), lefts.ravel()
        if by_leader:
            cx, cy = np.clip(x, lefts - 1, lefts + width), np.clip(y, tops - 1, tops + 8)
        else:
            cx, cy = lefts + width / 2, tops + 4
        distances = np.hypot(cx - x, cy - y)
        bx0, by0, bx1, by1 = self.box
        ok = (distances <= reach) & (lefts - 2 >= bx0) & (tops - 2 >= by0) & (lefts + width + 1 <= bx1) & \
            (tops + 9 <= by1)
        tops, lefts, distances = tops[ok], lefts[ok], distances[ok]
        taken = np.pad(self.taken.astype(np.int32).cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        land = np.pad(self.land.astype(np.int32).cumsum(0).cumsum(1), ((1, 0), (1, 0)))

        def summed(sums, x0, y0, x1, y1):
            return sums[y1 + 1, x1 + 1] - sums[y0, x1 + 1] - sums[y1 + 1, x0] + sums[y0, x0]

        free = summed(taken, lefts - 2, tops - 2, lefts + width + 1, tops + 9) == 0
        tops, lefts, distances = tops[free], lefts[free], distances[free]
        covered = summed(land, lefts - 1, tops - 1, lefts + width, tops + 8)
        if max_land is not None:
            keep = covered <= max_land
            tops, lefts, distances, covered = tops[keep], lefts[keep], distances[keep], covered[keep]
        others = [(px, py) for px, py in self.points if abs(px - x) > 1 or abs(py - y) > 1]
        crowd = np.zeros(len(tops), np.int64)
        for px, py in others:  # the other dots within `margin` of the name's box
            crowd += (lefts - 1 - margin <= px) & (px <= lefts + width + margin) & (tops - 1 - margin <= py) & \
                (py <= tops + 8 + margin)
        costs = covered * land_cost + distances + 20 + 200 * crowd
        return [(float(c), int(lx), int(ty), True) for c, lx, ty in zip(costs, lefts, tops)]

    def passed_points(self, x, y, box, margin=4):
        """How many other dots and stars the leader line from (x, y) to the box passes near."""
        line = np.array(self.line_points(x, y, box)).reshape(-1, 2)
        others = np.array([p for p in self.points if abs(p[0] - x) > 1 or abs(p[1] - y) > 1]).reshape(-1, 2)
        if len(line) == 0 or len(others) == 0:
            return 0
        near = (np.abs(others[:, None, :] - line[None, :, :]) <= margin).all(axis=2)
        return int(near.any(axis=1).sum())

    def line_points(self, x, y, box):
        x0, y0, x1, y1 = box
        tx, ty = min(max(x, x0), x1), min(max(y, y0), y1)
        steps = int(max(abs(tx - x), abs(ty - y)))
        return [(int(round(x + (tx - x) * k / steps)), int(round(y + (ty - y) * k / steps))) for k in range(2, steps)]

    def line_free(self, x, y, box):
        h, w = self.taken.shape
        return not any(0 <= py < h and 0 <= px < w and self.taken[py, px] for px, py in self.line_points(x, y, box)
                       if abs(px - x) > 8 or abs(py - y) > 8)  # past the dot and a star beside it

    def inside(self, region, text, colour, kind, names, near=None, short=None, within=None, fallback=None,
               fallback_within=None):
        """The name inside a region (a mask of pixels) where it fits whole,
        covering the least of the state's land and nearest to `near` (default
        the region's middle): in one line, in two, or in its short form; with
        `within`, that many pixels from `near` first, then anywhere on it. Failing that, in
        `fallback` (a larger mask, such as the sea or the whole picture; with
        `fallback_within`, that near first) with a leader line to the region. Raises NoRoom when nothing fits."""
        if not region.any():
            raise NoRoom(f"the {kind} {text!r} does not show")
        ys, xs = np.nonzero(region)
        target = near if near is not None else (xs.mean(), ys.mean())
        words = text.split(" ")
        choices = [[text]] + ([[" ".join(words[:1]), " ".join(words[1:])]] if len(words) > 1 else [])
        choices += [[short]] if short else []
        if self.place_in(region, choices, target, within, colour, kind, names):
            return
        if within is not None and self.place_in(region, choices, target, None, colour, kind, names):
            return  # farther off on the region itself rather than beside it
        if fallback is not None:
            # The place of the region nearest the name's box: there the leader line starts.
            for reach in (fallback_within, None) if fallback_within else (None,):
                for lines in choices:
                    if self.place_in(fallback, [lines], target, reach, colour, kind, names, leader_from=region):
                        return
        raise NoRoom(f"no room for the {kind} name {text!r}")

    def place_in(self, region, choices, target, within, colour, kind, names, leader_from=None):
        fits = region & ~self.taken
        bx0, by0, bx1, by1 = self.box
        inside_box = np.zeros_like(fits)
        inside_box[by0:by1 + 1, bx0:bx1 + 1] = True
        fits &= inside_box
        # Summed areas: a name's rectangle fits when all its pixels are free.
        sums = np.pad(fits.astype(np.int32).cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        land_sums = np.pad(self.land.astype(np.int32).cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        h, w = fits.shape
        for lines in choices:
            width = max(text_width(line) for line in lines) + 2
            height = 8 * len(lines) + 2
            if width > w or height > h:
                continue

            def window(s):
                return s[height:, width:] - s[:-height, width:] - s[height:, :-width] + s[:-height, :-width]

            ok = np.argwhere(window(sums) == width * height)  # (top, left) of the rectangle
            if len(ok) == 0:
                continue
            centres = ok + [height / 2, width / 2]
            distances = np.hypot(centres[:, 1] - target[0], centres[:, 0] - target[1])
            if within is not None:
                close = distances <= within
                if not close.any():
                    continue
                ok, distances = ok[close], distances[close]
            covered = window(land_sums)[ok[:, 0], ok[:, 1]]
            best = ok[np.lexsort((distances, covered))[0]]
            box = self.draw(int(best[1]) + 1, int(best[0]) + 1, lines, colour, kind, names)
            if leader_from is not None:
                ys, xs = np.nonzero(leader_from)
                cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
                k = np.argmin((xs - cx) ** 2 + (ys - cy) ** 2)
                self.leader_to(int(xs[k]), int(ys[k]), box, colour)
            return box
        return None

    def leader_to(self, x, y, box, colour):
        x0, y0, x1, y1 = box
        if x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1:
            return
        sx, sy = min(max(x, x0), x1), min(max(y, y0), y1)
        steps = int(max(abs(sx - x), abs(sy - y)))
        for k in range(0, steps):
            px, py = int(round(x + (sx - x) * k / steps)), int(round(y + (sy - y) * k / steps))
            if not (x0 <= px <= x1 and y0 <= py <= y1):
                self.canvas.plot(px, py, colour)
