#!/usr/bin/env python3
"""Draws the main window's twelve pictures into resources/ as PNG files.

Only the standard library is used: each picture is a stack of filled shapes
(polygons, rounded rectangles), rasterised with 4 x 4 samples per pixel for
smooth edges, and written as an 8-bit RGBA PNG.

    scripts/draw-pictures.py            # writes resources/*.png

The sizes are those of the picture wells: battery gauge 43 x 72, arrows
44 x 35, trash can 44 x 55 (its drawing stays inside the middle 50 rows,
since the trash well is made 44 x 50 once a drag has hovered over it).
"""

import os
import struct
import sys
import zlib

SAMPLES = 4


# --- shapes: each is a function (x, y) -> bool over continuous coordinates --

def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if x < cross:
                    hit = not hit
        return hit
    return inside


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if x < left or x > right or y < top or y > bottom:
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def mirrored(shape, width):
    return lambda x, y: shape(width - x, y)


# --- rasterising and PNG output ---------------------------------------------

def render(width, height, layers):
    """layers: list of (shape, (r, g, b, a)), painted bottom to top."""
    pixels = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    y = py + (sy + 0.5) * step
                    colour = (0, 0, 0, 0)
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], round(alpha * 255)))
        pixels.append(row)
    return pixels


def inverted(pixels):
    """The negative of the picture as it shows on a white ground: opaque,
    the drawing light on a dark ground."""
    out = []
    for row in pixels:
        new_row = []
        for r, g, b, a in row:
            f = a / 255.0
            on_white = [c * f + 255 * (1 - f) for c in (r, g, b)]
            new_row.append(tuple(255 - round(c) for c in on_white) + (255,))
        out.append(new_row)
    return out


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(bytes(p))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- the pictures -------------------------------------------------------------

OUTLINE = (64, 68, 76, 255)


def trash_can():
    w, h = 44, 55
    metal = (196, 201, 208, 255)
    rib = (128, 133, 141, 255)
    layers = [
        # handle on the lid
        (rounded_rect(16, 4, 28, 10, 2), OUTLINE),
        (rounded_rect(18, 6, 26, 10, 1), (0, 0, 0, 0)),
        # lid
        (rounded_rect(6, 8.5, 38, 14, 2), OUTLINE),
        (rounded_rect(7.5, 10, 36.5, 12.5, 1), (222, 226, 231, 255)),
        # body, narrowing toward the bottom
        (polygon([(9, 15), (35, 15), (32, 51), (12, 51)]), OUTLINE),
        (polygon([(10.6, 16.5), (33.4, 16.5), (30.6, 49.5), (13.4, 49.5)]), metal),
    ]
    # three ribs following the body's slant
    for top_x, bottom_x in ((16, 17.5), (22, 22), (28, 26.5)):
        layers.append((polygon([(top_x - 1, 19), (top_x + 1, 19),
                                (bottom_x + 1, 46.5), (bottom_x - 1, 46.5)]), rib))
    return render(w, h, layers)


def arrow(pointing_left):
    w, h = 44, 35
    outline = polygon([(5, 12), (24, 12), (24, 5), (39, 17.5), (24, 30), (24, 23), (5, 23)])
    inner = polygon([(6.4, 13.4), (25.4, 13.4), (25.4, 8), (36.8, 17.5), (25.4, 27), (25.4, 21.6), (6.4, 21.6)])
    if pointing_left:
        outline, inner = mirrored(outline, w), mirrored(inner, w)
    return render(w, h, [(outline, (20, 42, 96, 255)), (inner, (38, 84, 170, 255))])


def battery(level):
    """level: 0, 20, 40, 60, 80 or 100 per cent; five cells, one per 20 %."""
    w, h = 43, 72
    cells = level // 20
    if cells <= 1:
        colour = (214, 48, 40, 255)
    elif cells == 2:
        colour = (232, 146, 32, 255)
    elif cells == 3:
        colour = (196, 196, 36, 255)
    else:
        colour = (52, 168, 70, 255)
    layers = [
        # terminal cap
        (rounded_rect(15, 2, 28, 9, 1.5), OUTLINE),
        # case and its inside
        (rounded_rect(7, 7, 36, 69, 3), OUTLINE),
        (rounded_rect(9.5, 9.5, 33.5, 66.5, 1.5), (236, 238, 240, 255)),
    ]
    inner_top, inner_bottom = 11.5, 64.5
    cell_h = (inner_bottom - inner_top) / 5
    for i in range(cells):
        bottom = inner_bottom - i * cell_h
        top = bottom - cell_h + 1.5
        layers.append((rounded_rect(11.5, top, 31.5, bottom, 1), colour))
    return render(w, h, layers)


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    if len(sys.argv) > 1:
        out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)

    trash = trash_can()
    left = arrow(pointing_left=True)
    right = arrow(pointing_left=False)
    pictures = {
        "trash3.png": trash,
        "trash_inv2.png": inverted(trash),
        "left.png": left,
        "left_inv.png": inverted(left),
        "right.png": right,
        "right_inv.png": inverted(right),
    }
    for level in (0, 20, 40, 60, 80, 100):
        pictures["Batterie_%02d.png" % level if level < 100 else "Batterie_100.png"] = battery(level)

    for name, pixels in pictures.items():
        write_png(os.path.join(out_dir, name), pixels)
        print("wrote", name, "%d x %d" % (len(pixels[0]), len(pixels)))


if __name__ == "__main__":
    main()
