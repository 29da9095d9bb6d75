"""A small supersampling rasteriser: filled polygons and ellipses, thick round-jointed strokes.

Every shape is painted opaquely into a canvas SUPERSAMPLE times finer than the picture, and the
picture is the box-filtered average of that canvas, which is all the anti-aliasing there is.
Coordinates are in picture pixels, y downwards, with (0, 0) the top-left corner of the first pixel.
"""

import math

SUPERSAMPLE = 4


def _snap(value):
    # Rounding every vertex to 1/256 pixel keeps the last bit of a sine or cosine from one maths
    # library to the next out of the sample tests, so the output stays the same everywhere.
    return round(value * 256.0) / 256.0


class Canvas:
    """RGBA samples, stored a channel per bytearray so that a span is a single slice assignment."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.sample_width = width * SUPERSAMPLE
        self.sample_height = height * SUPERSAMPLE
        count = self.sample_width * self.sample_height
        self.channels = [bytearray([value]) * count for value in background]

    def fill_polygon(self, points, colour):
        """Fills the closed polygon by the non-zero winding rule, tested at sample centres."""
        rgba = _rgba(colour)
        scaled = [(_snap(x) * SUPERSAMPLE, _snap(y) * SUPERSAMPLE) for x, y in points]
        edges = []
        for (x0, y0), (x1, y1) in zip(scaled, scaled[1:] + scaled[:1]):
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
        if not edges:
            return
        top = min(min(e[1], e[3]) for e in edges)
        bottom = max(max(e[1], e[3]) for e in edges)
        first_row = max(0, math.ceil(top - 0.5))
        last_row = min(self.sample_height - 1, math.ceil(bottom - 0.5) - 1)
        for row in range(first_row, last_row + 1):
            centre = row + 0.5
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= centre < y1) or (y1 <= centre < y0):
                    x = x0 + (centre - y0) * (x1 - x0) / (y1 - y0)
                    crossings.append((x, 1 if y1 > y0 else -1))
            crossings.sort()
            winding = 0
            for (x, direction), (next_x, _) in zip(crossings, crossings[1:]):
                winding += direction
                if winding != 0:
                    self._fill_span(row, x, next_x, rgba)

    def _fill_span(self, row, left, right, rgba):
        start = max(0, math.ceil(left - 0.5))
        end = min(self.sample_width, math.ceil(right - 0.5))
        if end <= start:
            return
        offset = row * self.sample_width
        for channel, value in zip(self.channels, rgba):
            channel[offset + start : offset + end] = bytes([value]) * (end - start)

    def fill_ellipse(self, centre, rx, ry, colour, angle=0.0):
        self.fill_polygon(ellipse_points(centre, rx, ry, angle), colour)

    def stroke(self, points, width, colour, closed=False):
        """A polyline of the given width with round joins and round caps."""
        radius = width / 2.0
        path = list(points) + ([points[0]] if closed else [])
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0.0:
                continue
            nx = -(y1 - y0) / length * radius
            ny = (x1 - x0) / length * radius
            self.fill_polygon(
                [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)],
                colour,
            )
        for point in path:
            self.fill_ellipse(point, radius, radius, colour)

    def fill_outlined(self, points, fill, outline, width):
        """The cartoon look: a filled shape with its edge drawn over it, half in, half out."""
        self.fill_polygon(points, fill)
        self.stroke(points, width, outline, closed=True)

    def pixels(self):
        """The picture as RGBA bytes, top row first, each pixel the average of its samples.

        Colour is averaged over the covered samples only (weighted by their alpha), so a shape's
        edge over a transparent ground fades out instead of darkening towards black.
        """
        out = bytearray()
        step = SUPERSAMPLE
        count = step * step
        r, g, b, a = self.channels
        for y in range(self.height):
            rows = [(y * step + k) * self.sample_width for k in range(step)]
            for x in range(self.width):
                total = [0, 0, 0, 0]
                for base in rows:
                    start = base + x * step
                    for i in range(start, start + step):
                        alpha = a[i]
                        total[0] += r[i] * alpha
                        total[1] += g[i] * alpha
                        total[2] += b[i] * alpha
                        total[3] += alpha
                if total[3] == 0:
                    out += b"\0\0\0\0"
                    continue
                out += bytes(
                    (
                        (total[0] + total[3] // 2) // total[3],
                        (total[1] + total[3] // 2) // total[3],
                        (total[2] + total[3] // 2) // total[3],
                        (total[3] + count // 2) // count,
                    )
                )
        return bytes(out)


def _rgba(colour):
    return tuple(colour) if len(colour) == 4 else tuple(colour) + (255,)


def ellipse_points(centre, rx, ry, angle=0.0, segments=None):
    """The outline of an ellipse turned by angle degrees, fine enough that no facet shows."""
    cx, cy = centre
    if segments is None:
        segments = max(16, int(math.pi * (rx + ry) / 1.5))
    cos_a, sin_a = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    points = []
    for i in range(segments):
        t = 2.0 * math.pi * i / segments
        x, y = rx * math.cos(t), ry * math.sin(t)
        points.append((cx + x * cos_a - y * sin_a, cy + x * sin_a + y * cos_a))
    return points


def cubic(p0, p1, p2, p3, steps=24):
    """Points along a cubic Bezier curve, p0 excluded so that joined curves share their ends."""
    points = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1.0 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        points.append(
            (
                a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1],
            )
        )
    return points


def bezier_path(start, *segments, steps=24):
    """A path from start through cubic segments given as (control1, control2, end) triples."""
    points = [start]
    for control1, control2, end in segments:
        points += cubic(points[-1], control1, control2, end, steps)
    return points


def transform(points, angle=0.0, offset=(0.0, 0.0)):
    """Turns points about the origin by angle degrees (clockwise on screen), then moves them."""
    cos_a, sin_a = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    dx, dy = offset
    return [(dx + x * cos_a - y * sin_a, dy + x * sin_a + y * cos_a) for x, y in points]
