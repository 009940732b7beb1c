"""The road curve, computed the way the runtime's spline computes it.

A centripetal Catmull-Rom curve through the control points, with mirrored neighbours past
both ends, measured by a length table of 5 cm steps. Items are placed by distance along this
curve, so it must agree with the game's own evaluation (a C++ test projects the generated
items back onto the runtime spline to hold the two together).
"""

import bisect
import math

TABLE_STEP = 0.05
MIN_STEPS = 8
MAX_STEPS = 8192
DUPLICATE = 1e-3
UP = (0.0, 1.0, 0.0)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 1.0)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Sample:
    """A point of the curve with its frame: right = up x forward (left-handed, y up)."""

    def __init__(self, position, forward, distance):
        self.position = position
        self.forward = forward
        u = sub(UP, scale(forward, dot(forward, UP)))
        self.up = normalize(u) if length(u) > 1e-4 else (0.0, 0.0, 1.0)
        self.right = cross(self.up, forward)
        self.distance = distance

    def offset(self, lateral, height=0.0):
        """The point `lateral` metres to the right of the curve and `height` above it."""
        return add(add(self.position, scale(self.right, lateral)), scale(self.up, height))

    def yaw(self):
        """Heading in degrees about y: 0 runs along +z, 90 along +x."""
        return math.degrees(math.atan2(self.forward[0], self.forward[2]))


class Spline:
    def __init__(self, points):
        self.points = []
        for p in points:
            p = tuple(float(c) for c in p)
            if not self.points or length(sub(p, self.points[-1])) >= DUPLICATE:
                self.points.append(p)
        if len(self.points) < 2:
            raise ValueError("a road needs at least two distinct points")
        self._segments()
        self._table()

    def _point(self, i):
        n = len(self.points)
        if i < 0:
            return sub(scale(self.points[0], 2.0), self.points[1])
        if i >= n:
            return sub(scale(self.points[n - 1], 2.0), self.points[n - 2])
        return self.points[i]

    def _segments(self):
        def knot(a, b):
            return max(math.sqrt(length(sub(b, a))), 1e-4)

        self.segments = []
        for i in range(len(self.points) - 1):
            p0, p1, p2, p3 = (self._point(i + k) for k in (-1, 0, 1, 2))
            t01, t12, t23 = knot(p0, p1), knot(p1, p2), knot(p2, p3)
            m1 = scale(
                add(sub(scale(sub(p1, p0), 1 / t01), scale(sub(p2, p0), 1 / (t01 + t12))),
                    scale(sub(p2, p1), 1 / t12)), t12)
            m2 = scale(
                add(sub(scale(sub(p2, p1), 1 / t12), scale(sub(p3, p1), 1 / (t12 + t23))),
                    scale(sub(p3, p2), 1 / t23)), t12)
            a = add(add(sub(scale(p1, 2), scale(p2, 2)), m1), m2)
            b = sub(sub(add(scale(p1, -3), scale(p2, 3)), scale(m1, 2)), m2)
            self.segments.append((a, b, m1, p1))

    def _at(self, param):
        s = min(max(int(param), 0), len(self.segments) - 1)
        u = min(max(param - s, 0.0), 1.0)
        a, b, c, d = self.segments[s]
        pos = add(scale(add(scale(add(scale(a, u), b), u), c), u), d)
        der = add(scale(add(scale(a, 3 * u), scale(b, 2)), u), c)
        return pos, der

    def _table(self):
        self.params = [0.0]
        self.distances = [0.0]
        total = 0.0
        previous = self.points[0]
        for s in range(len(self.segments)):
            chord = length(sub(self.points[s + 1], self.points[s]))
            steps = min(max(math.ceil(chord / TABLE_STEP), MIN_STEPS), MAX_STEPS)
            for k in range(1, steps + 1):
                param = s + k / steps
                p, _ = self._at(param)
                total += length(sub(p, previous))
                self.params.append(param)
                self.distances.append(total)
                previous = p
        self.length = total

    def at_distance(self, distance):
        d = min(max(distance, 0.0), self.length)
        i = bisect.bisect_right(self.distances, d)
        if i >= len(self.distances):
            param = self.params[-1]
        elif i == 0:
            param = 0.0
        else:
            lo, hi = self.distances[i - 1], self.distances[i]
            t = (d - lo) / (hi - lo) if hi > lo else 0.0
            param = self.params[i - 1] + (self.params[i] - self.params[i - 1]) * t
        pos, der = self._at(param)
        return Sample(pos, normalize(der), d)
