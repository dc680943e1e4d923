#!/usr/bin/env python3
"""Writes the seeds of ParkingRecordFuzz into fuzz/corpus/ParkingRecordFuzz: parking-stall rows of
the three stall styles along a segment, an arc and a chain, square and slanted, and rows without
stalls (width 0, a negative width, a curb shorter than one stall)."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ParkingRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name):
    return struct.pack("<HHH", 0xFFFF, 1, len(name)) + name.encode("ascii")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(weight):
    # Shape schema 5, id 7, no flags, no properties, a style head with the weight set locally.
    record = struct.pack("<BiBH", 5, 7, 0, 0)
    return record + struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"


def arc_part(start, end, direction, centre=(0, 0), radius=0):
    record = struct.pack("<B", 2) + point(*start) + point(*end) + struct.pack("<B", direction)
    if direction:
        record += point(*centre) + struct.pack("<i", radius)
    return record


def outline(kind, length):
    if kind == "segment":
        return new_class("olLn") + b"\x01" + point(0, 0) + point(length, 0)
    if kind == "arc":
        return new_class("olArc") + arc_part((0, 0), (length, 0), 2, (length // 2, length // 2),
                                             int(length / math.sqrt(2)))
    # A chain: its class and object are the archive's entries 1 and 2, the arc class entry 3.
    return (new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2) + new_class("olArc") +
            arc_part((0, 0), (length, 0), 0) + struct.pack("<H", 0x8003) +
            arc_part((length, 0), (length, length), 0))


def row(kind, length, width, stall, angle, style, weight=5):
    # Version 1, the linear part (schema 5, no flag word, middle text, no dimension, no head),
    # then width, length, angle and style.
    linear = b"\x05\x00" + shape(weight) + outline(kind, length) + b"\x01\x00" + b"\x01\x00"
    return b"\x01" + linear + struct.pack("<iidB", width, stall, angle, style)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "square.bin": row("segment", 4320, 1020, 2160, math.pi / 2, 0),
        "endtoend.bin": row("segment", 4320, 2160, 1020, math.pi / 2, 1),
        "tees-arc.bin": row("arc", 3000, 500, 300, 3 * math.pi / 2, 2),
        "slanted-chain.bin": row("chain", 2000, 250, 400, math.pi / 3, 0),
        "width0.bin": row("segment", 2000, 0, 300, math.pi / 2, 0),
        "negative.bin": row("segment", 2000, -40, 300, 0.0, 7),
        "short.bin": row("segment", 900, 1000, 300, math.pi / 2, 2, 0),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
