#!/usr/bin/env python3
"""Writes the seeds of CraterRecordFuzz into fuzz/corpus/CraterRecordFuzz: craters with the
default angles and no labels, with three labels and their own colours, a flat one, a turned one,
one with a negative and one with a huge depth, one at the far end of the coordinate range."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CraterRecordFuzz")
COARSE_STEP = 0.0


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def shape(colour):
    # Shape schema 5, id 7, no flag word, no properties, a style head over a line node.
    record = struct.pack("<BiBH", 5, 7, 0, 0) + struct.pack("<BHBBB", 2, 0, 2, 1, 0) + text16("")
    record += new_class("ksLn") + struct.pack("<BBiHBHHH", 2, 1, colour, 0, 0, 0, 0, 0)
    return record + struct.pack("<BBB", 2, 1, 0) + text16("") + b"\0\0"


def point(x, y):
    # The short form when both fit 16 bits, else the long one.
    if -32768 <= x <= 32767 and -32768 <= y <= 32767:
        return struct.pack("<Bhh", 1, x, y)
    return struct.pack("<Bii", 0, x, y)


def crater(x, y, w, h, rotation, angles, depth, colours, labels, step):
    record = b"\x01" + shape(colours[0])
    record += b"\x01\x01" + point(x, y) + struct.pack("<iid", w, h, rotation)
    record += struct.pack("<d", step)
    record += struct.pack("<dddd", *angles, depth) + struct.pack("<ii", colours[1], colours[2])
    return record + b"".join(text16(t) for t in labels)


def main():
    os.makedirs(OUT, exist_ok=True)
    defaults = (2.8797932657906435, 1.3089969389957472, 4.71238898038469)
    step = 1.0
    seeds = {
        "default.bin": crater(0, 0, 2000, 1000, 0.0, defaults, 750.0, (255, 0xFFFF, 0xFFFF),
                              ("", "", ""), step),
        "labels.bin": crater(100, -200, 1200, 1200, 0.0, (0.0, math.pi / 2, math.pi), 400.0,
                             (0xFF00, 0xFF0000, 0x80), ("4.5 m", "3 m", "1.2"), step),
        "flat.bin": crater(0, 0, 1000, 0, 0.0, defaults, 10.0, (255, -1, -1), ("1", "2", "3"),
                           step),
        "turned.bin": crater(50, 50, 800, 300, 0.7, defaults, 200.0, (255, 0xFFFF, -1),
                             ("9", "", "88"), step),
        "negative-depth.bin": crater(0, 0, 500, 500, 0.0, defaults, -300.0,
                                     (255, 0xFFFF, 0xFFFF), ("", "", "x"), step),
        "far-centre.bin": crater(2147483000, -2147483000, 2000000000, 1500000000, 0.3, defaults,
                                 5e8, (255, 0xFFFF, 0xFFFF), ("7", "8", "9"), step),
        "huge-depth.bin": crater(0, 0, 500, 500, 0.0, defaults, 1e300, (255, 0xFFFF, 0xFFFF),
                                 ("", "", "deep"), step),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
