#!/usr/bin/env python3
"""Draws Tarvel's pictures as XPM files, which Qt reads natively.

The drawing is a small pocket calculator in the 1990s look. The about box
shows it at its own size (36 x 34); the application icon is the same drawing
on a square canvas, at one and two times its size. The "Fermer" button's
glyph holds two 16 x 16 images side by side: the normal one and the greyed
one shown when the button is disabled.

Run from this folder after changing the drawing; the XPM files it writes are
kept in the repository, so the build needs no Python.
"""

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
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[TRANSPARENT] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle whose corners are both included."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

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
                    self.put(left + x, top + y, other.get(x, y))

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
    for x in range(6, 30):
        picture.put(x, 1, OUTLINE)
        picture.put(x, 32, OUTLINE)
    for y in range(2, 32):
        picture.put(5, y, OUTLINE)
        picture.put(30, y, OUTLINE)
    for x in range(7, 29):
        picture.put(x, 2, BODY_LIGHT)
        picture.put(x, 31, BODY_SHADOW)
    for y in range(3, 31):
        picture.put(6, y, BODY_LIGHT)
        picture.put(29, y, BODY_SHADOW)

    # Sunken display showing "100F".
    picture.fill(8, 4, 27, 11, DISPLAY)
    for x in range(8, 28):
        picture.put(x, 4, BODY_SHADOW)
        picture.put(x, 11, BODY_LIGHT)
    for y in range(4, 12):
        picture.put(8, y, BODY_SHADOW)
        picture.put(27, y, BODY_LIGHT)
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
            for x in range(left, left + 4):
                picture.put(x, top + 3, KEY_EDGE)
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


if __name__ == "__main__":
    main()
