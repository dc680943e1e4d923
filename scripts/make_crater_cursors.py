#!/usr/bin/env python3
"""Writes resources/en-US/cursors/4701.cur to 4712.cur: the crater's resize cursors, a black
double-headed arrow with a white rim through the hot spot (15, 15), turned 15 degrees further
counter-clockwise for each id (4701 horizontal, 4707 vertical). 32 x 32, 32 bits with a mask."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "en-US",
                   "cursors")
SIZE = 32
HOT = 15
HALF_LENGTH = 12.5
SHAFT = 1.0
HEAD_LENGTH = 6.0
HEAD_WIDTH = 4.5
RIM = 1.2


def inside_arrow(u, v, grow):
    """(u, v) along and across the arrow; grow widens every part by that much."""
    a = abs(u)
    if a <= HALF_LENGTH - HEAD_LENGTH + grow and abs(v) <= SHAFT + grow:
        return True
    # The head: a triangle from the base at HALF_LENGTH - HEAD_LENGTH to the tip.
    base = HALF_LENGTH - HEAD_LENGTH
    if base - grow <= a <= HALF_LENGTH + grow:
        width = HEAD_WIDTH * (HALF_LENGTH - a) / HEAD_LENGTH + grow
        return abs(v) <= width
    return False


def cursor(degrees):
    t = math.radians(degrees)
    c, s = math.cos(t), math.sin(t)
    pixels = []
    mask_rows = []
    for row in range(SIZE - 1, -1, -1):  # bottom-up rows
        mask = 0
        for x in range(SIZE):
            # y grows upward on screen for the angle: image row 0 is the top.
            dx, dy = x - HOT, HOT - row
            u, v = dx * c + dy * s, -dx * s + dy * c
            if inside_arrow(u, v, 0.0):
                pixels.append(struct.pack("<BBBB", 0, 0, 0, 255))
            elif inside_arrow(u, v, RIM):
                pixels.append(struct.pack("<BBBB", 255, 255, 255, 255))
            else:
                pixels.append(struct.pack("<BBBB", 0, 0, 0, 0))
                mask |= 1 << (31 - x)
        mask_rows.append(struct.pack(">I", mask))
    image = (struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, 0, 0, 0, 0, 0) +
             b"".join(pixels) + b"".join(mask_rows))
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT, HOT, len(image), 22)
    return header + entry + image


def main():
    for b in range(12):
        with open(os.path.join(OUT, f"{4701 + b}.cur"), "wb") as out:
            out.write(cursor(15 * b))


if __name__ == "__main__":
    main()
