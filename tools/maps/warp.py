# SPDX-License-Identifier: GPL-2.0-or-later
"""Smooth warps of projected shapes onto the game's screen points."""
import numpy as np
from scipy.interpolate import RBFInterpolator


def fit_affine(source, target):
    """Least-squares affine map; returns a function of (n, 2) arrays."""
    source = np.asarray(source, float)
    target = np.asarray(target, float)
    design = np.c_[source, np.ones(len(source))]
    coefficients, *_ = np.linalg.lstsq(design, target, rcond=None)
    return lambda points: np.c_[np.asarray(points, float), np.ones(len(points))] @ coefficients


def fit_similarity(source, target, y_ratio):
    """Rotation, one scale and a shift through exactly two point pairs, from
    projected kilometres (y north) to the screen (y down), with the screen's y
    axis stretched by y_ratio (screen rows are taller than columns)."""
    (s0, s1), (t0, t1) = np.asarray(source, float), np.asarray(target, float)
    stretch = np.array([1.0, y_ratio])
    a, b = complex(*(s1 - s0)).conjugate(), complex(*((t1 - t0) / stretch))
    factor = b / a

    def apply(points):
        offset = np.asarray(points, float) - s0
        z = (offset[:, 0] - 1j * offset[:, 1]) * factor
        return t0 + np.c_[z.real, z.imag] * stretch

    return apply


class ThinPlateWarp:
    """A thin-plate spline without smoothing: every control point lands exactly
    on its target. It works on points already placed near the screen by a rough
    affine map, so it only has to make local corrections."""

    def __init__(self, rough, sources, targets):
        self.rough = rough
        placed = rough(np.asarray(sources, float))
        self.spline = RBFInterpolator(placed, np.asarray(targets, float),
                                      kernel="thin_plate_spline", smoothing=0.0, degree=1)

    def __call__(self, points):
        points = np.asarray(points, float)
        if len(points) == 0:
            return points.reshape(0, 2)
        return self.spline(self.rough(points))

    def inverse(self, target, start):
        """The source point that lands on target, by Newton steps from start."""
        point = np.asarray(start, float)
        target = np.asarray(target, float)
        step = 0.5  # km; the warp is smooth at this size
        for _ in range(30):
            here = self(point[None])[0]
            error = target - here
            if np.hypot(*error) < 1e-4:
                break
            dx = (self((point + [step, 0])[None])[0] - here) / step
            dy = (self((point + [0, step])[None])[0] - here) / step
            point = point + np.linalg.solve(np.c_[dx, dy], error)
        return point
