#!/usr/bin/env python3
"""Writes the two pointer pictures the main window uses:

  startup/files/HAND-M.CUR  hand pointer (cursor file, hot spot at the fingertip)
  startup/files/drag.ico    marker shown while a list entry is dragged (icon file)

Both are 32x32 pictures with one 32-bit BGRA image plus the 1-bit AND mask.
The pictures are drawn below as character grids; re-running the script gives
byte-identical files.

Usage: tools/make_pointers.py [OUTPUT_DIR]   (default: startup/files)
"""

import os
import struct
import sys

SIZE = 32

# Character -> (red, green, blue, alpha). '.' is fully transparent.
PALETTE = {
    ".": (0, 0, 0, 0),
    "X": (0, 0, 0, 255),          # outline
    "o": (255, 255, 255, 255),    # fill
    "g": (150, 156, 166, 255),    # list row
    "b": (46, 111, 181, 255),     # the row being moved
    "s": (0, 0, 0, 70),           # soft shadow
}

# Pointing hand, index finger up. The hot spot is the top of the finger.
HAND_HOT_SPOT = (6, 1)
HAND = """
................................
......XX........................
.....XooX.......................
.....XooX.......................
.....XooX.......................
.....XooX.......................
.....XooXXX.....................
.....XooXooXXX..................
.....XooXooXooXX................
.....XooXooXooXoX...............
.XX..XooXooXooXooX..............
XooXXXooXooXooXooX..............
XoooXXooXooXooXooX..............
XooooXooooooooooooX.............
.XoooooooooooooooooX............
.XoooooooooooooooooX............
..XooooooooooooooooX............
..XooooooooooooooooX............
...XoooooooooooooooX............
...XooooooooooooooX.............
....XoooooooooooooX.............
....XoooooooooooooX.............
.....XoooooooooooX..............
.....XoooooooooooX..............
.....XXXXXXXXXXXXX..............
................................
................................
................................
................................
................................
................................
................................
"""

# Arrow with a small list under it; the blue row is the entry being moved.
DRAG = """
X...............................
XX..............................
XoX.............................
XooX............................
XoooX...........................
XooooX..........................
XoooooX.........................
XooooooX........................
XoooooooX.......................
XooooooooX......................
XoooooooooX.....................
XooooooXXXXXs...................
XoooXooXsssss...................
XooXXooXs.......................
XoXs.XooXs......................
XXs..XooXs......................
.s....XooXs.....................
......XooXs.....................
.......XXss.....................
..........XXXXXXXXXXXXXXXXXXX...
..........XoooooooooooooooooXs..
..........XogggggggggggggggoXs..
..........XoooooooooooooooooXs..
..........XobbbbbbbbbbbbbbboXs..
..........XobbbbbbbbbbbbbbboXs..
..........XoooooooooooooooooXs..
..........XogggggggggggggggoXs..
..........XoooooooooooooooooXs..
..........XogggggggggggggggoXs..
..........XoooooooooooooooooXs..
..........XXXXXXXXXXXXXXXXXXXs..
...........sssssssssssssssssss..
"""


def parse_grid(text):
    rows = [line for line in text.splitlines() if line.strip()]
    if len(rows) != SIZE:
        raise ValueError("grid has %d rows, expected %d" % (len(rows), SIZE))
    grid = []
    for number, line in enumerate(rows):
        if len(line) > SIZE:
            raise ValueError("row %d is longer than %d" % (number, SIZE))
        line = line.ljust(SIZE, ".")
        for ch in line:
            if ch not in PALETTE:
                raise ValueError("unknown character %r in row %d" % (ch, number))
        grid.append(line)
    return grid


def picture_bytes(grid):
    """BITMAPINFOHEADER, bottom-up BGRA rows, then the bottom-up AND mask."""
    header = struct.pack(
        "<IiiHHIIiiII",
        40,            # header size
        SIZE,          # width
        SIZE * 2,      # height: colour image plus mask
        1,             # planes
        32,            # bits per pixel
        0,             # no compression
        0,             # image size (may be 0 when uncompressed)
        0, 0,          # resolution
        0, 0,          # colours used / important
    )
    colour = bytearray()
    mask = bytearray()
    for line in reversed(grid):
        bits = 0
        for x, ch in enumerate(line):
            r, g, b, a = PALETTE[ch]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits |= 1 << (SIZE - 1 - x)
        # A 32-pixel mask row is exactly 4 bytes, already a multiple of 4.
        mask += bits.to_bytes(SIZE // 8, "big")
    return header + bytes(colour) + bytes(mask)


def container(kind, picture, hot_spot=None):
    """kind 1 = icon, 2 = cursor (then the entry holds the hot spot)."""
    count = 1
    offset = 6 + 16 * count
    if kind == 2:
        field_a, field_b = hot_spot
    else:
        field_a, field_b = 1, 32   # planes, bits per pixel
    head = struct.pack("<HHH", 0, kind, count)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, field_a, field_b,
                        len(picture), offset)
    return head + entry + picture


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)
    print("wrote %s (%d bytes)" % (path, len(data)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "startup", "files")
    os.makedirs(out_dir, exist_ok=True)

    hand = parse_grid(HAND)
    x, y = HAND_HOT_SPOT
    if hand[y][x] == ".":
        raise ValueError("hand hot spot is on a transparent pixel")
    write(os.path.join(out_dir, "HAND-M.CUR"),
          container(2, picture_bytes(hand), HAND_HOT_SPOT))
    write(os.path.join(out_dir, "drag.ico"),
          container(1, picture_bytes(parse_grid(DRAG))))


if __name__ == "__main__":
    main()
