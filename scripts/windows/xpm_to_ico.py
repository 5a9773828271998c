#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) from the program's XPM icon pictures.

    scripts/windows/xpm_to_ico.py program/tarvel.ico <icon.xpm>...

Each XPM becomes one image of the icon, at its own size, as a 32-bit BGRA
bitmap with its transparency mask: Windows (Explorer, the Start menu, the list
of installed programs) shows the image nearest the size it needs. Run it
after the pictures change; the .ico is kept in the repository, so the build
needs no Python.
"""

import struct
import sys
from pathlib import Path


def read_xpm(path):
    """Returns (width, height, rows of (r, g, b, a) pixels, top row first)."""
    strings = []
    for line in Path(path).read_text(encoding="ascii").splitlines():
        line = line.strip()
        if line.startswith('"'):
            strings.append(line[1:line.rindex('"')])
    width, height, colours, per_pixel = (int(n) for n in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, rest = entry[:per_pixel], entry[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = []
    for text in strings[1 + colours:1 + colours + height]:
        rows.append([palette[text[i:i + per_pixel]] for i in range(0, width * per_pixel, per_pixel)])
    return width, height, rows


def icon_image(width, height, rows):
    """One icon image: a BITMAPINFOHEADER of twice the height, the BGRA
    pixels bottom row first, then the 1-bit mask (set where transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row_bytes = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    images = [read_xpm(path) for path in sys.argv[2:]]
    images.sort(key=lambda image: image[0])
    data = [icon_image(*image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (width, height, _), blob in zip(images, data):
        # 0 stands for 256 in the one-byte sizes.
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    Path(sys.argv[1]).write_bytes(out + b"".join(data))


if __name__ == "__main__":
    main()
