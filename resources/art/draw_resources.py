#!/usr/bin/env python3
"""Draws the program's picture and icon and writes them next to this folder.

    python3 resources/art/draw_resources.py

writes resources/Image1.bmp, resources/MAINICON.ico and resources/MAINICON-<size>.png (one for
each of the icon's sizes, for the freedesktop icon theme), the same bytes on every run; give a folder as the argument to write them there instead. Only the standard library
is used, so any plain python3 can rebuild them.
"""

import math
import os
import struct
import sys
import zlib

# Importing raster must not leave a __pycache__ folder among the resources.
sys.dont_write_bytecode = True

from raster import Canvas, bezier_path, ellipse_points, transform  # noqa: E402

RESOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PICTURE_SIZE = (300, 254)
ICON_SIZES = (256, 48, 32, 24, 16)

WHITE = (255, 255, 255)
OUTLINE = (62, 58, 66)
EAR_PINK = (246, 170, 186)
NOSE_PINK = (228, 108, 138)
BLUSH = (252, 212, 218)
EYE = (38, 34, 42)
GROUND_SHADOW = (234, 236, 232)
LEAF_GREEN = (104, 182, 66)
LEAF_LIGHT = (140, 204, 96)
LEAF_VEIN = (46, 118, 40)
LEAF_EDGE = (38, 96, 34)
CLOVER_GREEN = (88, 170, 74)
CLOVER_EDGE = (36, 104, 40)
STEM_GREEN = (62, 134, 52)


# --- Shapes shared by the picture and the icon -------------------------------------------------


def leaf_edge(length, half_width):
    """The upper edge of a pointed leaf lying along +x, base at the origin, tip at (length, 0)."""
    return bezier_path(
        (0.0, 0.0),
        ((length * 0.14, -half_width * 1.05), (length * 0.62, -half_width * 1.25), (length, 0.0)),
        steps=48,
    )


def leaf_outline(length, half_width, bend):
    """The whole leaf, mirrored about its midrib and bent upwards by bend (a fraction of its
    length) so it does not look cut out with a ruler."""
    upper = leaf_edge(length, half_width)
    lower = [(x, -y) for x, y in reversed(upper[1:-1])]
    return _bend(upper + lower, length, bend)


def leaf_midrib(length, bend):
    """The midrib stops short of the tip, where the edges would swallow it."""
    return _bend([(length * 0.93 * i / 24, 0.0) for i in range(25)], length, bend)


def leaf_side_veins(length, half_width, bend, count):
    """Pairs of veins leaving the midrib towards the tip, each ending well inside the edge."""
    edge = leaf_edge(length, half_width)
    veins = []
    for i in range(count):
        x = length * (0.18 + 0.56 * i / max(1, count - 1))
        # Where the vein ends, the leaf is narrower than where it starts, so measure it there.
        reach = 0.0
        for _ in range(4):
            reach = 0.6 * _width_at(edge, x + reach * 0.9)
        for side in (-1.0, 1.0):
            veins.append(_bend([(x, 0.0), (x + reach * 0.9, side * reach)], length, bend))
    return veins


def _width_at(edge, x):
    for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
        if x0 <= x <= x1 and x1 > x0:
            return -(y0 + (y1 - y0) * (x - x0) / (x1 - x0))
    return 0.0


def _bend(points, length, bend):
    return [(x, y - bend * length * (x / length) ** 2) for x, y in points]


def place(points, base, angle):
    """Moves a shape drawn about the origin so the origin lands on base, turned by angle."""
    return transform(points, angle=angle, offset=base)


def heart_leaflet(size):
    """One clover leaflet: a heart with its point at the origin and its notch up the -y axis."""
    s = size
    return bezier_path(
        (0.0, 0.0),
        ((-s * 0.55, -s * 0.15), (-s * 0.75, -s * 0.95), (-s * 0.28, -s * 1.02)),
        ((-s * 0.12, -s * 1.05), (-s * 0.02, -s * 0.95), (0.0, -s * 0.82)),
        ((s * 0.02, -s * 0.95), (s * 0.12, -s * 1.05), (s * 0.28, -s * 1.02)),
        ((s * 0.75, -s * 0.95), (s * 0.55, -s * 0.15), (0.0, 0.0)),
        steps=16,
    )


def draw_leaf(canvas, base, angle, length, half_width, bend, edge_width, vein_width, side_veins):
    outline = leaf_outline(length, half_width, bend)
    canvas.fill_polygon(place(outline, base, angle), LEAF_GREEN)
    # The half facing the light is paler, which makes the leaf read as curved, not flat.
    axis_back = _bend([(length * i / 24, 0.0) for i in range(23, 0, -1)], length, bend)
    lit_half = outline[: len(outline) // 2 + 1] + axis_back
    canvas.fill_polygon(place(lit_half, base, angle), LEAF_LIGHT)
    canvas.stroke(place(outline, base, angle), edge_width, LEAF_EDGE, closed=True)
    if side_veins:
        for vein in leaf_side_veins(length, half_width, bend, side_veins):
            canvas.stroke(place(vein, base, angle), vein_width * 0.7, LEAF_VEIN)
    canvas.stroke(place(leaf_midrib(length, bend), base, angle), vein_width, LEAF_VEIN)


# --- The picture -------------------------------------------------------------------------------


def draw_picture():
    width, height = PICTURE_SIZE
    canvas = Canvas(width, height, background=WHITE + (255,))
    line = 3.6
    x = 116  # the rabbit's middle

    canvas.fill_ellipse((x + 14, 240), 94, 9, GROUND_SHADOW)
    draw_clover_sprig(canvas, ground=(34, 250), head=(26, 198), leaflet=16, line=2.4, lean=-12)
    draw_clover_sprig(canvas, ground=(264, 250), head=(274, 204), leaflet=14, line=2.4, lean=10)

    # Ears first, so the head's outline closes them off at the base.
    for centre, angle in (((x - 22, 50), -12.0), ((x + 24, 48), 14.0)):
        canvas.fill_outlined(ellipse_points(centre, 16, 43, angle), WHITE, OUTLINE, line)
        inner = transform([(0.0, 5.0)], angle=angle, offset=centre)[0]
        canvas.fill_ellipse(inner, 7.5, 31, EAR_PINK, angle)

    body = bezier_path(
        (x, 128),
        ((x + 40, 128), (x + 62, 180), (x + 56, 212)),
        ((x + 52, 236), (x + 22, 242), (x, 242)),
        ((x - 22, 242), (x - 52, 236), (x - 56, 212)),
        ((x - 62, 180), (x - 40, 128), (x, 128)),
    )
    canvas.fill_outlined(body, WHITE, OUTLINE, line)
    # Haunches: the curve of each back leg folded under the body.
    for side in (-1, 1):
        haunch = bezier_path(
            (x + side * 50, 222),
            ((x + side * 56, 196), (x + side * 34, 184), (x + side * 22, 204)),
            steps=20,
        )
        canvas.stroke(haunch, line * 0.8, OUTLINE)

    for centre in ((x - 30, 236), (x + 32, 236)):
        canvas.fill_outlined(ellipse_points(centre, 25, 10.5), WHITE, OUTLINE, line)
        for toe in (-7, 0, 7):
            toe_line = [(centre[0] + toe, centre[1] + 3), (centre[0] + toe, centre[1] + 8)]
            canvas.stroke(toe_line, 1.6, OUTLINE)

    draw_picture_leaf(canvas, x, line)
    # The head goes on last, so it hides where the arms join the shoulders.
    canvas.fill_outlined(ellipse_points((x, 98), 47, 41), WHITE, OUTLINE, line)
    draw_face(canvas, x)
    return canvas.pixels()


def draw_picture_leaf(canvas, x, line):
    base, angle = (x + 56, 152), -46.0
    stem = bezier_path((x - 6, 206), ((x + 8, 192), (x + 32, 170), base), steps=20)
    canvas.stroke(stem, 5.4, LEAF_EDGE)
    canvas.stroke(stem, 2.8, STEM_GREEN)
    draw_leaf(
        canvas,
        base,
        angle,
        length=162,
        half_width=42,
        bend=0.1,
        edge_width=3.0,
        vein_width=3.0,
        side_veins=5,
    )
    # The arms come down from the shoulders and the paws close round the stem, in front of it;
    # each arm is a wide dark stroke with a narrower white one inside, which outlines it.
    arms = (
        bezier_path((x - 20, 128), ((x - 40, 146), (x - 30, 180), (x + 4, 186)), steps=20),
        bezier_path((x + 20, 128), ((x + 40, 140), (x + 42, 164), (x + 24, 172)), steps=20),
    )
    for arm in arms:
        canvas.stroke(arm, 16 + line * 2, OUTLINE)
        canvas.stroke(arm, 16, WHITE)


def draw_face(canvas, x):
    for dx in (-19, 19):
        canvas.fill_ellipse((x + dx, 112), 8.5, 5, BLUSH)
    for dx in (-15, 15):
        canvas.fill_ellipse((x + dx, 96), 5.2, 6.8, EYE)
        canvas.fill_ellipse((x + dx + 1.8, 93.4), 1.9, 1.9, WHITE)
    nose = bezier_path(
        (x, 114.5),
        ((x - 5, 111), (x - 6, 107.5), (x, 107.5)),
        ((x + 6, 107.5), (x + 5, 111), (x, 114.5)),
        steps=12,
    )
    canvas.fill_polygon(nose, NOSE_PINK)
    canvas.stroke([(x, 114), (x, 118)], 1.8, OUTLINE)
    for side in (-1, 1):
        mouth = bezier_path(
            (x, 118), ((x + side * 2, 122), (x + side * 6, 122), (x + side * 7, 118)), steps=10
        )
        canvas.stroke(mouth, 1.8, OUTLINE)
        for rise in (-4, 1, 6):
            start = (x + side * 16, 110 + rise * 0.4)
            end = (x + side * 38, 106 + rise * 1.4)
            canvas.stroke([start, end], 1.2, OUTLINE)


def draw_clover_sprig(canvas, ground, head, leaflet, line, lean):
    stem = bezier_path(
        ground,
        ((ground[0], ground[1] - 18), (head[0] + (ground[0] - head[0]) * 0.2, head[1] + 16), head),
        steps=20,
    )
    canvas.stroke(stem, 3.0, STEM_GREEN)
    for turn in (0.0, 120.0, 240.0):
        canvas.fill_outlined(
            place(heart_leaflet(leaflet), head, lean + turn), CLOVER_GREEN, CLOVER_EDGE, line
        )
    canvas.fill_ellipse(head, 1.8, 1.8, CLOVER_EDGE)


# --- The icon ----------------------------------------------------------------------------------


# Pixel sizes of the hand-fitted details of the small icons: outline width, eye, nose.
SMALL_ICON_DETAILS = {16: (1, (1, 1), (1, 1)), 24: (1, (1, 2), (1, 1)), 32: (2, (2, 2), (2, 1))}


def draw_icon(size):
    """The rabbit's head in front of a leaf, from the same description at every size. The small
    sizes get upright ears, outlines of whole pixels on whole pixels and fewer details, so they
    stay crisp and symmetric instead of turning into a grey blur."""
    canvas = Canvas(size, size)
    u = size / 256.0
    small = size in SMALL_ICON_DETAILS
    line, eye_block, nose_block = SMALL_ICON_DETAILS.get(size, (7.5 * u, None, None))

    def length(value):
        return round(value * u) if small else value * u

    # An outline is sharp when its edges fall on pixel edges: an odd width wants every shape
    # centred on a pixel centre, an even one on a pixel corner, and all radii whole.
    head_x, head_y = 104 * u, 170 * u
    if small:
        phase = 0.5 if line % 2 else 0.0
        head_x, head_y = math.floor(head_x) + phase, math.floor(head_y) + phase

    def at(dx, dy):
        return (head_x + length(dx), head_y + length(dy))

    draw_leaf(
        canvas,
        (136 * u, 252 * u),
        -60.0,
        length=226 * u,
        half_width=66 * u,
        bend=0.06,
        edge_width=line,
        vein_width=max(1.0, 6.0 * u),
        side_veins=4 if size >= 48 else 0,
    )

    for side in (-1, 1):
        centre = at(side * 48, -98)
        rx, ry = length(30), length(62)
        angle = 0.0 if small else side * 9.0
        canvas.fill_outlined(ellipse_points(centre, rx, ry, angle), WHITE, OUTLINE, line)
        if small:
            # A pink stripe down the middle, one white pixel clear of the outline all round.
            pink = 2 * rx - line - 2
            top = centre[1] - ry + line / 2 + 1
            canvas.fill_polygon(pixel_rect(centre[0] - pink / 2, top, pink, ry), EAR_PINK)
        else:
            inner = transform([(0.0, 8 * u)], angle=angle, offset=centre)[0]
            canvas.fill_ellipse(inner, 13 * u, 44 * u, EAR_PINK, angle)

    canvas.fill_outlined(ellipse_points(at(0, 0), length(80), length(70)), WHITE, OUTLINE, line)
    if small:
        for side in (-1, 1):
            canvas.fill_polygon(pixel_block(at(side * 32, -8), *eye_block), EYE)
        canvas.fill_polygon(pixel_block(at(0, 18), *nose_block), NOSE_PINK)
        return canvas.pixels()

    for side in (-1, 1):
        eye = at(side * 32, -8)
        canvas.fill_ellipse(eye, 10 * u, 12.5 * u, EYE)
        canvas.fill_ellipse((eye[0] + 3.5 * u, eye[1] - 4 * u), 3.8 * u, 3.8 * u, WHITE)
    nose = at(0, 18)
    canvas.fill_ellipse(nose, 11 * u, 8 * u, NOSE_PINK)
    for side in (-1, 1):
        mouth = bezier_path(
            (nose[0], nose[1] + 6 * u),
            (
                (nose[0] + side * 3 * u, nose[1] + 16 * u),
                (nose[0] + side * 12 * u, nose[1] + 16 * u),
                (nose[0] + side * 14 * u, nose[1] + 8 * u),
            ),
            steps=10,
        )
        canvas.stroke(mouth, line * 0.6, OUTLINE)
    return canvas.pixels()


def pixel_block(centre, width, height):
    """The block of whole pixels, width by height, nearest to being centred on centre."""
    left = math.floor(centre[0] - width / 2 + 0.5)
    top = math.floor(centre[1] - height / 2 + 0.5)
    return pixel_rect(left, top, width, height)


def pixel_rect(left, top, width, height):
    return [(left, top), (left + width, top), (left + width, top + height), (left, top + height)]


# --- File formats ------------------------------------------------------------------------------


def bmp_bytes(width, height, rgba):
    """24-bit BMP, rows bottom-up in blue-green-red order, padded to four bytes."""
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b, _ = rgba[(y * width + x) * 4 : (y * width + x) * 4 + 4]
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (row_size - len(row)))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def png_bytes(width, height, rgba):
    """RGBA PNG, every row stored unfiltered; zlib at its best level squeezes it well enough."""

    def chunk(kind, data):
        return (
            struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        )

    stride = width * 4
    raw = b"".join(b"\0" + rgba[y * stride : (y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def icon_dib_bytes(size, rgba):
    """A classic icon image: a BITMAPINFOHEADER whose height counts the colour bitmap and the
    mask together, the BGRA bitmap bottom-up, then the 1-bit AND mask for painters that ignore
    alpha (set where the icon is see-through)."""
    colour = bytearray()
    mask = bytearray()
    mask_row_size = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row_size)
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4 : (y * size + x) * 4 + 4]
            colour += bytes((b, g, r, a))
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack(
        "<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0
    )
    return info + bytes(colour) + bytes(mask)


def ico_bytes(images):
    """An icon file from (size, stored bytes) pairs, in the order given."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    for size, data in images:
        side = 0 if size >= 256 else size
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + directory + b"".join(data for _, data in images)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else RESOURCES

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    write("Image1.bmp", bmp_bytes(*PICTURE_SIZE, draw_picture()))
    icons = {size: draw_icon(size) for size in ICON_SIZES}
    large_png = png_bytes(256, 256, icons[256])
    entries = [(256, large_png)]
    entries += [(size, icon_dib_bytes(size, icons[size])) for size in ICON_SIZES if size != 256]
    write("MAINICON.ico", ico_bytes(entries))
    write("MAINICON-256.png", large_png)
    for size in ICON_SIZES:
        if size != 256:
            write(f"MAINICON-{size}.png", png_bytes(size, size, icons[size]))


if __name__ == "__main__":
    main()
