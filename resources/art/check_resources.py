#!/usr/bin/env python3
"""Checks the files in resources/ field by field, and that draw_resources.py rebuilds the drawn
ones byte for byte.

    python3 resources/art/check_resources.py

Prints one line per check and exits non-zero at the first failure.
"""

import configparser
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

ART = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(ART)
ICON_ORDER = (256, 48, 32, 24, 16)
ICON_PNGS = tuple(f"MAINICON-{size}.png" for size in ICON_ORDER)
DRAWN = ("Image1.bmp", "MAINICON.ico") + ICON_PNGS


def expect(what, actual, wanted):
    if actual != wanted:
        sys.exit(f"FAIL {what}: {shown(actual)}, wanted {shown(wanted)}")


def shown(value):
    if isinstance(value, bytes) and len(value) > 16:
        return f"{len(value)} bytes, sha256 {hashlib.sha256(value).hexdigest()[:16]}..."
    return repr(value)


def read(name, folder=RESOURCES):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def check_bmp(data):
    fields = struct.unpack("<2sIHHIIiiHHIIiiII", data[:54])
    names = (
        "signature",
        "file size",
        "reserved 1",
        "reserved 2",
        "pixel offset",
        "header size",
        "width",
        "height",
        "planes",
        "bits per pixel",
        "compression",
        "image size",
        "x pixels per metre",
        "y pixels per metre",
        "colours used",
        "important colours",
    )
    wanted = (b"BM", 228654, 0, 0, 54, 40, 300, 254, 1, 24, 0, 228600, 3780, 3780, 0, 0)
    for name, actual, value in zip(names, fields, wanted):
        expect(f"Image1.bmp {name}", actual, value)
    expect("Image1.bmp length", len(data), 228654)
    # A white ground: the corners are white, and the drawing leaves some pixels not white.
    rows = [data[54 + y * 900 : 54 + (y + 1) * 900] for y in range(254)]
    for row in (rows[0], rows[-1]):
        expect("Image1.bmp corner pixels", (row[:3], row[-3:]), (b"\xff" * 3, b"\xff" * 3))
    inked = sum(1 for row in rows for x in range(300) if row[x * 3 : x * 3 + 3] != b"\xff" * 3)
    if not 0.1 * 300 * 254 < inked < 0.6 * 300 * 254:
        sys.exit(f"FAIL Image1.bmp: {inked} pixels not white")
    print("ok   Image1.bmp: every header field, white ground with a drawing on it")


def decode_png(data, what, size=256):
    """The RGBA rows of an unfiltered 8-bit RGBA PNG, after checking every chunk's CRC."""
    expect(f"{what} signature", data[:8], b"\x89PNG\r\n\x1a\n")
    position, chunks = 8, []
    while position < len(data):
        (length,) = struct.unpack(">I", data[position : position + 4])
        kind = data[position + 4 : position + 8]
        body = data[position + 8 : position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length : position + 12 + length])
        expect(f"{what} {kind.decode()} CRC", crc, zlib.crc32(kind + body))
        chunks.append((kind, body))
        position += 12 + length
    expect(f"{what} chunk order", [k for k, _ in chunks], [b"IHDR", b"IDAT", b"IEND"])
    width, height, depth, colour, method, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1]
    )
    expect(
        f"{what} IHDR",
        (width, height, depth, colour, method, filtering, interlace),
        (size, size, 8, 6, 0, 0, 0),
    )
    raw = zlib.decompress(chunks[1][1])
    stride = width * 4 + 1
    expect(f"{what} image data length", len(raw), stride * height)
    expect(f"{what} row filters", {raw[y * stride] for y in range(height)}, {0})
    return [raw[y * stride + 1 : (y + 1) * stride] for y in range(height)]


def check_alpha(rows, what):
    """An icon has see-through corners, a solid middle and soft edges in between."""
    alphas = [row[x * 4 + 3] for row in rows for x in range(len(row) // 4)]
    expect(f"{what} top-left corner alpha", rows[0][3], 0)
    if not any(a == 255 for a in alphas) or not any(0 < a < 255 for a in alphas):
        sys.exit(f"FAIL {what}: alpha is not a shape with soft edges")


def check_dib(data, size):
    what = f"MAINICON.ico {size} px"
    header = struct.unpack("<IiiHHIIiiII", data[:40])
    mask_row = ((size + 31) // 32) * 4
    colour_size, mask_size = size * size * 4, mask_row * size
    expect(
        f"{what} header",
        header,
        (40, size, size * 2, 1, 32, 0, colour_size + mask_size, 0, 0, 0, 0),
    )
    expect(f"{what} length", len(data), 40 + colour_size + mask_size)
    colour = data[40 : 40 + colour_size]
    mask = data[40 + colour_size :]
    rows = []
    for y in range(size):  # bottom-up in the file, so row y of the file is picture row size-1-y
        bgra = colour[y * size * 4 : (y + 1) * size * 4]
        bits = mask[y * mask_row : (y + 1) * mask_row]
        for x in range(size):
            see_through = bool(bits[x // 8] & (0x80 >> (x % 8)))
            expect(f"{what} mask bit ({x}, {size - 1 - y})", see_through, bgra[x * 4 + 3] < 128)
        expect(
            f"{what} mask row padding", bits[(size + 7) // 8 :], bytes(mask_row - (size + 7) // 8)
        )
        rows.insert(0, bgra)
    check_alpha(rows, what)
    return rows


def rgba_from_bgra(row):
    return b"".join(
        row[x + 2 : x + 3] + row[x + 1 : x + 2] + row[x : x + 1] + row[x + 3 : x + 4]
        for x in range(0, len(row), 4)
    )


def check_ico(data, pngs):
    png = pngs[256]
    expect("MAINICON.ico header", struct.unpack("<HHH", data[:6]), (0, 1, len(ICON_ORDER)))
    offset = 6 + 16 * len(ICON_ORDER)
    for index, size in enumerate(ICON_ORDER):
        entry = struct.unpack("<BBBBHHII", data[6 + 16 * index : 22 + 16 * index])
        side = 0 if size == 256 else size
        what = f"MAINICON.ico entry {index}"
        expect(
            f"{what} width, height, colours, reserved, planes, bits",
            entry[:6],
            (side, side, 0, 0, 1, 32),
        )
        expect(f"{what} offset", entry[7], offset)
        image = data[offset : offset + entry[6]]
        if size == 256:
            expect(f"{what} is MAINICON-256.png", image, png)
        else:
            rows = check_dib(image, size)
            # The icon theme's PNG of this size is the very picture the icon holds.
            png_rows = decode_png(pngs[size], f"MAINICON-{size}.png", size)
            expect(f"MAINICON-{size}.png pixels", png_rows, [rgba_from_bgra(r) for r in rows])
        offset += entry[6]
    expect("MAINICON.ico length", len(data), offset)
    check_alpha(decode_png(png, "MAINICON-256.png"), "MAINICON-256.png")
    print("ok   MAINICON.ico: directory, 256 px PNG with good CRCs, 48/32/24/16 px DIBs and masks")
    print("ok   MAINICON-256.png: same bytes as the icon's 256 px image")
    print("ok   MAINICON-48/32/24/16.png: the same pixels as the icon's images of their sizes")


def check_manifest(data):
    v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
    root = ElementTree.fromstring(data)
    expect("manifest root", (root.tag, root.get("manifestVersion")), (v1 + "assembly", "1.0"))
    identity = root.find(v1 + "assemblyIdentity")
    expect(
        "manifest identity",
        dict(identity.attrib),
        {
            "type": "win32",
            "name": "Project1",
            "version": "@PROJECT_VERSION@.0",
            "processorArchitecture": "x86",
        },
    )
    controls = root.find(f"{v1}dependency/{v1}dependentAssembly/{v1}assemblyIdentity")
    expect(
        "manifest common controls",
        dict(controls.attrib),
        {
            "type": "win32",
            "name": "Microsoft.Windows.Common-Controls",
            "version": "6.0.0.0",
            "processorArchitecture": "x86",
            "publicKeyToken": "6595b64144ccf1df",
            "language": "*",
        },
    )
    level = root.find(
        f"{v3}trustInfo/{v3}security/{v3}requestedPrivileges/" f"{v3}requestedExecutionLevel"
    )
    expect(
        "manifest execution level", dict(level.attrib), {"level": "asInvoker", "uiAccess": "false"}
    )
    print("ok   Project1.manifest.in: identity with CMake's version, common controls 6, asInvoker")


def check_desktop_entry(text):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read_string(text)
    expect("desktop entry groups", entry.sections(), ["Desktop Entry"])
    fields = dict(entry["Desktop Entry"])
    comment = fields.pop("Comment", "")
    expect(
        "desktop entry keys",
        fields,
        {
            "Type": "Application",
            "Name": "Form1",
            "Exec": "project1",
            "Icon": "project1",
            "Keywords": "picture;panel;drag;resize;",
            "Terminal": "false",
            "Categories": "Utility;",
        },
    )
    if not comment or "\n" in comment:
        sys.exit("FAIL desktop entry Comment must be one non-empty line")
    print("ok   project1.desktop: every key")


def check_rebuild():
    committed = {name: hashlib.sha256(read(name)).hexdigest() for name in DRAWN}
    for attempt in (1, 2):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(
                [sys.executable, os.path.join(ART, "draw_resources.py"), folder], check=True
            )
            for name in DRAWN:
                rebuilt = hashlib.sha256(read(name, folder)).hexdigest()
                expect(f"rebuild {attempt} of {name}", rebuilt, committed[name])
    for name in DRAWN:
        print(f"ok   rebuilt twice, identical: {committed[name]}  {name}")


def main():
    check_bmp(read("Image1.bmp"))
    check_ico(read("MAINICON.ico"), {size: read(f"MAINICON-{size}.png") for size in ICON_ORDER})
    check_manifest(read("Project1.manifest.in"))
    check_desktop_entry(read("project1.desktop").decode("utf-8"))
    check_rebuild()


if __name__ == "__main__":
    main()
