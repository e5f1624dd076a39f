# SPDX-License-Identifier: GPL-2.0-or-later
"""Turning warped state shapes into a map picture the game can fill.

The map is a grid of state numbers (-1 for sea and borders). The game paints a
state by a 4-connected flood fill from its seed point, so every state must be
one 4-connected area, no two states may touch 4-connectedly, and the points the
game drives to must stay inside their states."""
from collections import deque
import heapq

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

WIDTH, HEIGHT = 320, 200
SUPERSAMPLE = 3
SEA = -1
MESSAGE_ROWS_Y = 23 * 8  # the game's message rows, 23 and 24, start here
FOUR = ndimage.generate_binary_structure(2, 1)
STEPS = ((1, 0), (-1, 0), (0, 1), (0, -1))


def majority_grid(shapes, states):
    """shapes: {state: [(exterior, [holes]), ...]} as (n, 2) screen arrays, where
    pixel (x, y) covers [x, x + 1) x [y, y + 1). Each pixel takes the most
    frequent of sea and the states over a 3 x 3 supersample (ties go to land)."""
    ss = SUPERSAMPLE
    counts = np.zeros((len(states), HEIGHT, WIDTH), np.int16)
    for index, state in enumerate(states):
        image = Image.new("1", (WIDTH * ss, HEIGHT * ss), 0)
        draw = ImageDraw.Draw(image)
        for exterior, holes in shapes[state]:
            draw.polygon([tuple(p) for p in exterior * ss - 0.5], fill=1)
            for hole in holes:
                draw.polygon([tuple(p) for p in hole * ss - 0.5], fill=0)
        mask = np.array(image, dtype=np.int16)
        counts[index] = mask.reshape(HEIGHT, ss, WIDTH, ss).sum(axis=(1, 3))
    sea = np.maximum(0, ss * ss - counts.sum(axis=0))
    best = counts.argmax(axis=0)
    best_count = np.take_along_axis(counts, best[None], 0)[0]
    grid = np.where(best_count >= np.maximum(sea, 1), np.asarray(states)[best], SEA)
    return grid


def trace(x0, y0, x1, y1):
    """The pixels after (x0, y0) up to (x1, y1) as the game's drive plots them
    (major axis first, diagonal steps by the error term)."""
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


def force_points(grid, protected):
    for (x, y), state in protected.items():
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            grid[y, x] = state


def draw_borders(grid, protected):
    """Between two states, one pixel becomes border, taken from the larger state
    so that small states keep their pixels; a protected pixel is never taken."""
    sizes = {s: int((grid == s).sum()) for s in np.unique(grid) if s != SEA}
    rank = np.full(grid.shape, -1, np.int64)
    for s, size in sizes.items():
        rank[grid == s] = size * 100 + s  # the larger state, ties by number
    is_protected = np.zeros(grid.shape, bool)
    for (x, y) in protected:
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            is_protected[y, x] = True
    take = np.zeros(grid.shape, bool)
    for dx, dy in STEPS:
        other = np.full(grid.shape, SEA)
        other_rank = np.full(grid.shape, -1, np.int64)
        other_protected = np.zeros(grid.shape, bool)
        src = (slice(max(0, dy), HEIGHT + min(0, dy)), slice(max(0, dx), WIDTH + min(0, dx)))
        dst = (slice(max(0, -dy), HEIGHT + min(0, -dy)), slice(max(0, -dx), WIDTH + min(0, -dx)))
        other[dst] = grid[src]
        other_rank[dst] = rank[src]
        other_protected[dst] = is_protected[src]
        meets = (grid != SEA) & (other != SEA) & (other != grid)
        take |= meets & ~is_protected & (other_protected | (rank > other_rank))
    grid[take] = SEA


def components(grid, state):
    labels, count = ndimage.label(grid == state, structure=FOUR)
    return labels, count


def corridor(grid, land, state, start_mask, goal_mask, protected, max_sea):
    """Cheapest 4-connected path of pixels from a stray piece of a state to its
    main piece: through borders and narrow water (at most max_sea pixels that
    are sea on the real map), rarely through another state. None if none."""
    blocked = np.zeros(grid.shape, bool)
    for (x, y), owner in protected.items():
        if owner != state and 0 <= x < WIDTH and 0 <= y < HEIGHT:
            blocked[max(0, y - 1):y + 2, max(0, x - 1):x + 2] = True
    dist = {}
    heap = []
    for y, x in zip(*np.nonzero(start_mask)):
        dist[(x, y, 0)] = 0
        heapq.heappush(heap, (0, x, y, 0, None))
    came = {}
    while heap:
        cost, x, y, sea_used, parent = heapq.heappop(heap)
        if dist.get((x, y, sea_used), 1 << 30) < cost:
            continue
        if (x, y, sea_used) in came:
            continue
        came[(x, y, sea_used)] = parent
        for dx, dy in STEPS:
            nx, ny = x + dx, y + dy
            if not (0 <= nx < WIDTH and 0 <= ny < HEIGHT) or blocked[ny, nx]:
                continue
            if goal_mask[ny, nx]:
                path = [(nx, ny)]
                node = (x, y, sea_used)
                while node is not None:
                    path.append(node[:2])
                    node = came[node]
                return [p for p in path if not start_mask[p[1], p[0]] and not goal_mask[p[1], p[0]]]
            owner = grid[ny, nx]
            if owner == state:
                step, used = 0, sea_used
            elif owner == SEA and land[ny, nx]:
                step, used = 1, sea_used
            elif owner == SEA:
                step, used = 1, sea_used + 1
            else:
                continue  # never through another state
            if used > max_sea:
                continue
            key = (nx, ny, used)
            if cost + step < dist.get(key, 1 << 30):
                dist[key] = cost + step
                heapq.heappush(heap, (cost + step, nx, ny, used, (x, y, sea_used)))
    return None


def carve(grid, state, path, protected):
    """Makes the path part of the state; neighbouring pixels of other states
    become border so that the states stay apart."""
    for x, y in path:
        grid[y, x] = state
    for x, y in path:
        for dx, dy in STEPS:
            nx, ny = x + dx, y + dy
            if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and grid[ny, nx] not in (SEA, state):
                if (nx, ny) in protected:
                    raise RuntimeError(f"corridor of state {state} runs beside a protected point {nx, ny}")
                grid[ny, nx] = SEA


def join_pieces(grid, land, seeds, protected, min_piece, max_sea, log):
    """Keeps every state one 4-connected area around its seed: a stray piece is
    joined by a corridor or bridge, or left out when it is small or far."""
    for _ in range(20):
        changed = False
        for state, (sx, sy) in seeds.items():
            labels, count = components(grid, state)
            if count <= 1:
                continue
            main = labels[sy, sx]
            if main == 0:
                raise RuntimeError(f"seed of state {state} at {(sx, sy)} is not in the state")
            for piece in range(1, count + 1):
                if piece == main:
                    continue
                mask = labels == piece
                size = int(mask.sum())
                needed = any(mask[y, x] for (x, y), owner in protected.items()
                             if owner == state and 0 <= x < WIDTH and 0 <= y < HEIGHT)
                path = corridor(grid, land, state, mask, labels == main, protected,
                                max_sea.get(state, 2)) if size >= min_piece or needed else None
                if path is None and needed:
                    raise RuntimeError(f"a point of state {state} is cut off from its seed")
                if path is None:
                    grid[mask] = SEA
                    if size >= min_piece:
                        log(f"  state {state}: piece of {size} px left out (too far)")
                else:
                    carve(grid, state, path, protected)
                    log(f"  state {state}: piece of {size} px joined by {len(path)} px")
                changed = True
                break  # labels are stale now
        if not changed:
            return
    raise RuntimeError("pieces of states could not be joined")


def remove_unseeded(grid, seeds):
    for state in np.unique(grid):
        if state != SEA and state not in seeds:
            grid[grid == state] = SEA


def to_image_bytes(grid):
    """The plain full-screen picture: colour 1 for land, 0 for sea and borders."""
    colours = (grid != SEA).astype(np.uint8)
    packed = (colours[:, 0::4] << 6) | (colours[:, 1::4] << 4) | (colours[:, 2::4] << 2) | colours[:, 3::4]
    header = WIDTH.to_bytes(2, "little") + HEIGHT.to_bytes(2, "little") + b"\0\0"
    return header + packed.astype(np.uint8).tobytes()
