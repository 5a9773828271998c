#!/usr/bin/env python3
"""Draws Tarvel's pictures as XPM files, which Qt reads natively, and the
application icon that the desktop shows, as SVG and PNG files.

The drawing is a small pocket calculator in the 1990s look. The about box
shows it at its own size (36 x 34); the application icon is the same drawing
on a square canvas, at one and two times its size. The "Fermer" button's
glyph holds two 16 x 16 images side by side: the normal one and the greyed
one shown when the button is disabled.

The desktop's icon (data/icons at the top of the checkout) is that same
square drawing: as SVG, the rectangles it is drawn with, in drawing order; as
PNG at each size of the icon theme, its pixels resampled by area, which is
what an ideal renderer of the SVG shows at that size.

Run from this folder after changing the drawing; the files it writes are
kept in the repository, so the build needs no Python.
"""

import struct
import zlib
from pathlib import Path

TRANSPARENT = None

# Colours of the calculator.
OUTLINE = (0x40, 0x40, 0x40)
BODY = (0xC8, 0xC8, 0xC8)
BODY_LIGHT = (0xF4, 0xF4, 0xF4)
BODY_SHADOW = (0x88, 0x88, 0x88)
DISPLAY = (0xB4, 0xD2, 0xA0)
DISPLAY_INK = (0x20, 0x30, 0x20)
KEY = (0xF0, 0xF0, 0xF0)
KEY_EDGE = (0x70, 0x70, 0x70)
KEY_OPERATOR = (0x30, 0x60, 0xC0)
KEY_CLEAR = (0xD0, 0x30, 0x30)

# Colours of the door glyph.
DOOR_FRAME = (0x50, 0x30, 0x10)
DOOR = (0xA0, 0x68, 0x30)
DOOR_KNOB = (0xF0, 0xD0, 0x20)
ARROW = (0x10, 0x90, 0x20)
DISABLED_INK = (0x80, 0x80, 0x80)
DISABLED_LIGHT = (0xFF, 0xFF, 0xFF)

# 3 x 5 figures for the display.
FIGURES = {
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
}


class Canvas:
    """Pixels, and the rectangles that painted them in order (for the SVG)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[TRANSPARENT] * width for _ in range(height)]
        self.shapes = []  # (left, top, right, bottom, colour), corners included

    def put(self, x, y, colour):
        self.fill(x, y, x, y, colour)

    def get(self, x, y):
        return self.pixels[y][x]

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle whose corners are both included."""
        left, top = max(left, 0), max(top, 0)
        right, bottom = min(right, self.width - 1), min(bottom, self.height - 1)
        if left > right or top > bottom:
            return
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.pixels[y][x] = colour
        self.record(left, top, right, bottom, colour)

    def record(self, left, top, right, bottom, colour):
        # A pixel that continues the last one-row rectangle of its colour
        # lengthens it: a figure's row becomes one rectangle.
        if self.shapes:
            last_left, last_top, last_right, last_bottom, last_colour = self.shapes[-1]
            if (last_colour == colour and last_top == last_bottom == top == bottom
                    and last_right + 1 == left):
                self.shapes[-1] = (last_left, top, right, bottom, colour)
                return
        self.shapes.append((left, top, right, bottom, colour))

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right + 1):
            self.put(x, top, colour)
            self.put(x, bottom, colour)
        for y in range(top, bottom + 1):
            self.put(left, y, colour)
            self.put(right, y, colour)

    def text(self, left, top, figures, colour):
        for index, figure in enumerate(figures):
            for row, line in enumerate(FIGURES[figure]):
                for column, mark in enumerate(line):
                    if mark == "#":
                        self.put(left + 4 * index + column, top + row, colour)

    def pasted(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                if other.get(x, y) is not TRANSPARENT:
                    self.pixels[top + y][left + x] = other.get(x, y)
        for shape_left, shape_top, shape_right, shape_bottom, colour in other.shapes:
            self.shapes.append((left + shape_left, top + shape_top,
                                left + shape_right, top + shape_bottom, colour))

    def doubled(self):
        big = Canvas(self.width * 2, self.height * 2)
        for y in range(big.height):
            for x in range(big.width):
                big.pixels[y][x] = self.pixels[y // 2][x // 2]
        return big


def raised_box(canvas, left, top, right, bottom, face, light, shadow):
    """A face with a light top-left edge and a dark bottom-right edge."""
    canvas.fill(left, top, right, bottom, face)
    for x in range(left, right + 1):
        canvas.put(x, top, light)
        canvas.put(x, bottom, shadow)
    for y in range(top, bottom + 1):
        canvas.put(left, y, light)
        canvas.put(right, y, shadow)


def draw_calculator():
    picture = Canvas(36, 34)
    # Body with rounded corners: the outline skips the four corner pixels.
    picture.fill(6, 1, 29, 32, BODY)
    picture.fill(5, 2, 30, 31, BODY)
    picture.fill(6, 1, 29, 1, OUTLINE)
    picture.fill(6, 32, 29, 32, OUTLINE)
    picture.fill(5, 2, 5, 31, OUTLINE)
    picture.fill(30, 2, 30, 31, OUTLINE)
    picture.fill(7, 2, 28, 2, BODY_LIGHT)
    picture.fill(7, 31, 28, 31, BODY_SHADOW)
    picture.fill(6, 3, 6, 30, BODY_LIGHT)
    picture.fill(29, 3, 29, 30, BODY_SHADOW)

    # Sunken display showing "100F".
    picture.fill(8, 4, 27, 11, DISPLAY)
    picture.fill(8, 4, 27, 4, BODY_SHADOW)
    picture.fill(8, 11, 27, 11, BODY_LIGHT)
    picture.fill(8, 4, 8, 11, BODY_SHADOW)
    picture.fill(27, 4, 27, 11, BODY_LIGHT)
    picture.text(11, 5, "100F", DISPLAY_INK)

    # Four rows of four keys; the last column holds the operators and the
    # first key is the red clear key.
    for row in range(4):
        for column in range(4):
            left = 9 + 5 * column
            top = 14 + 4 * row
            face = KEY_OPERATOR if column == 3 else KEY
            if row == 0 and column == 0:
                face = KEY_CLEAR
            picture.fill(left, top, left + 3, top + 2, face)
            picture.fill(left, top + 3, left + 3, top + 3, KEY_EDGE)
    return picture


def draw_square_icon(picture):
    """The picture centred on a square canvas, as icon sizes are square."""
    side = max(picture.width, picture.height)
    icon = Canvas(side, side)
    icon.pasted(picture, (side - picture.width) // 2, (side - picture.height) // 2)
    return icon


def draw_door():
    glyph = Canvas(16, 16)
    raised_box(glyph, 2, 1, 9, 14, DOOR, DOOR, DOOR_FRAME)
    glyph.frame(2, 1, 9, 14, DOOR_FRAME)
    glyph.fill(4, 3, 7, 6, (0xB8, 0x80, 0x48))
    glyph.fill(4, 9, 7, 12, (0xB8, 0x80, 0x48))
    glyph.put(8, 8, DOOR_KNOB)
    # Arrow leaving through the door, pointing right.
    glyph.fill(10, 7, 13, 8, ARROW)
    for step in range(3):
        glyph.fill(12 + step, 5 + step, 12 + step, 10 - step, ARROW)
    return glyph


def greyed(glyph):
    """The disabled look: dark parts in grey over a white shadow, light parts gone."""
    result = Canvas(glyph.width, glyph.height)
    dark = set()
    for y in range(glyph.height):
        for x in range(glyph.width):
            colour = glyph.get(x, y)
            if colour is not TRANSPARENT and sum(colour) < 3 * 0x50:
                dark.add((x, y))
    for x, y in dark:
        result.put(x + 1, y + 1, DISABLED_LIGHT)
    for x, y in dark:
        result.put(x, y, DISABLED_INK)
    return result


def two_images(normal, disabled):
    strip = Canvas(normal.width * 2, normal.height)
    strip.pasted(normal, 0, 0)
    strip.pasted(disabled, normal.width, 0)
    return strip


def xpm_text(name, canvas):
    colours = sorted({c for row in canvas.pixels for c in row if c is not TRANSPARENT})
    symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    keys = {TRANSPARENT: " "}
    keys.update({colour: symbols[index] for index, colour in enumerate(colours)})
    lines = ["/* XPM */", f"static const char *{name}[] = {{",
             f'"{canvas.width} {canvas.height} {len(keys)} 1",', '"  c None",']
    for colour in colours:
        lines.append('"%s c #%02X%02X%02X",' % ((keys[colour],) + colour))
    rows = ['"' + "".join(keys[c] for c in row) + '"' for row in canvas.pixels]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def svg_text(canvas):
    """The canvas's rectangles in drawing order; a run of one colour is one
    path, so that the renderer shows no seam between its rectangles."""
    runs = []
    for left, top, right, bottom, colour in canvas.shapes:
        rectangle = f"M{left} {top}h{right + 1 - left}v{bottom + 1 - top}h{left - right - 1}z"
        if runs and runs[-1][0] == colour:
            runs[-1][1].append(rectangle)
        else:
            runs.append((colour, [rectangle]))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
             f'width="{canvas.width}" height="{canvas.height}" '
             f'viewBox="0 0 {canvas.width} {canvas.height}">',
             "<title>Tarvel</title>"]
    for colour, rectangles in runs:
        lines.append('<path fill="#%02X%02X%02X" d="%s"/>' % (colour + (" ".join(rectangles),)))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def area_weights(source_size, target_size):
    """For each target pixel, the source pixels it covers and by how much."""
    scale = source_size / target_size
    weights = []
    for target in range(target_size):
        start, end = target * scale, (target + 1) * scale
        covered = []
        for source in range(int(start), min(source_size, int(end) + 1)):
            overlap = min(end, source + 1) - max(start, source)
            if overlap > 1e-12:
                covered.append((source, overlap / scale))
        weights.append(covered)
    return weights


def resampled_rgba(canvas, size):
    """The canvas at size x size: each pixel the area-weighted mean of the
    source pixels under it, in premultiplied alpha; rows of RGBA bytes."""
    columns = area_weights(canvas.width, size)
    rows = area_weights(canvas.height, size)
    image = []
    for row_weights in rows:
        line = bytearray()
        for column_weights in columns:
            red = green = blue = alpha = 0.0
            for y, wy in row_weights:
                for x, wx in column_weights:
                    colour = canvas.get(x, y)
                    if colour is not TRANSPARENT:
                        weight = wx * wy
                        alpha += weight
                        red += weight * colour[0]
                        green += weight * colour[1]
                        blue += weight * colour[2]
            opacity = round(alpha * 255)
            if opacity == 0:
                line += bytes(4)
            else:
                line += bytes((round(red / alpha), round(green / alpha), round(blue / alpha), opacity))
        image.append(bytes(line))
    return image


def png_bytes(rows, width, height):
    """An 8-bit RGBA PNG, without ancillary chunks, so the same image always
    gives the same bytes."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The sizes of the icon theme's fixed-size folders that the desktop uses.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon_folder(here):
    for folder in here.parents:
        if (folder / "data" / "icons").is_dir():
            return folder / "data" / "icons"
    raise SystemExit("No data/icons folder above " + str(here))


def write_desktop_icons(folder, icon):
    (folder / "tarvel.svg").write_text(svg_text(icon))
    for size in ICON_SIZES:
        (folder / f"tarvel-{size}.png").write_bytes(png_bytes(resampled_rgba(icon, size), size, size))


def main():
    here = Path(__file__).resolve().parent
    picture = draw_calculator()
    icon = draw_square_icon(picture)
    door = draw_door()
    outputs = {
        "tarvel-picture.xpm": ("tarvel_picture", picture),
        "tarvel-icon-36.xpm": ("tarvel_icon_36", icon),
        "tarvel-icon-72.xpm": ("tarvel_icon_72", icon.doubled()),
        "fermer-glyph.xpm": ("fermer_glyph", two_images(door, greyed(door))),
    }
    for file_name, (name, canvas) in outputs.items():
        (here / file_name).write_text(xpm_text(name, canvas))
    write_desktop_icons(icon_folder(here), icon)


if __name__ == "__main__":
    main()
