#!/usr/bin/env python3
"""Writes the seeds of StructureRecordFuzz into fuzz/corpus/StructureRecordFuzz: structure records
of two parallel walls with an opening at angle 0 and at a quarter turn with both print flags, and a
closed rectangle of thick walls stored with stale joined ends and working line, as the structure's
record and as the inert record's. far-wall.bin and far-side.bin beside them are inputs the target
once failed on (walls far out: the extent's length and the side lines' step overflowed), kept as
found."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StructureRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name):
    return struct.pack("<HHH", 0xFFFF, 1, len(name)) + name.encode("ascii")


def class_of(name, index):
    return new_class(name) if index == 0 else struct.pack("<H", 0x8000 | index)


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def line(x1, y1, x2, y2):
    return b"\x01" + point(x1, y1) + point(x2, y2)


def shape(shape_id, weight):
    # Shape schema 5, no flags, no properties, a style head with the weight set locally.
    record = struct.pack("<BiBH", 5, shape_id, 0, 0)
    return record + struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"


def wall(index, shape_id, base, working=None, weight=0):
    record = class_of("seWall", index) + b"\x02\x00" + shape(shape_id, weight)
    if working is None:
        return record + b"\x01" + line(*base)
    return record + b"\x00" + line(*base) + line(*working)


def opening(index, shape_id, wall_id, copy, position, width):
    return (class_of("seWallElement", index) + b"\x01" + shape(shape_id, 0) +
            struct.pack("<i", wall_id) + line(*copy) + struct.pack("<dd", position, width))


def collection(members, last_id):
    return b"\x01\x01\x02\x01" + struct.pack("<H", len(members)) + b"".join(members) + \
        struct.pack("<I", last_id)


def structure(members, last_id, angle, flags, name=None):
    head = new_class(name) if name else b""
    return head + b"\x01" + shape(7, 0) + collection(members, last_id) + struct.pack("<dB", angle, flags)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "parallel.bin": structure([
            wall(0, 1, (0, 0, 1000, 0)),
            wall(1, 2, (0, 500, 1000, 500)),
            opening(0, 3, 1, (0, 0, 1000, 0), 0.5, 200.0)], 3, 0.0, 0),
        "turned.bin": structure([
            wall(0, 1, (0, 0, 1000, 0), (750, -250, 750, 750)),
            wall(1, 2, (0, 500, 1000, 500), (250, -250, 250, 750)),
            opening(0, 3, 1, (750, -250, 750, 750), 0.5, 200.0)], 3, math.pi / 2, 3),
    }
    rectangle = [
        wall(0, 1, (0, 0, 1000, 0), weight=20),
        wall(1, 2, (1000, 0, 1000, 600), weight=20),
        wall(1, 3, (1000, 600, 0, 600), weight=20),
        wall(1, 4, (0, 600, 0, 0), (5, 5, 6, 6), weight=20),
        opening(0, 5, 2, (1, 1, 2, 2), 0.25, 100.0),
    ]
    seeds["rectangle.bin"] = structure(rectangle, 5, 0.4, 1)
    seeds["inert.bin"] = structure(rectangle, 5, 0.0, 2)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
