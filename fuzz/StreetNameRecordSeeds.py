#!/usr/bin/env python3
"""Writes the seeds of StreetNameRecordFuzz into fuzz/corpus/StreetNameRecordFuzz. The first byte
picks the record (0 a name label, 1 a crossing area): a plain and a turned name label, and areas
inside a street and at its start cap."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StreetNameRecordFuzz")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(shape_id):
    # A shape record of schema 5: the id, no flags, no properties, a bare style head.
    return (struct.pack("<BiBHBHBBB", 5, shape_id, 0, 0, 2, 0, 2, 0, 0) + b"\xff\xfe\xff\x00" +
            struct.pack("<H", 0))


def name(shape_id, cx, cy, width, height, rotation, along, side):
    box = b"\x01" + point(cx, cy) + struct.pack("<iid", width, height, rotation)
    return b"\x01" + shape(shape_id) + box + struct.pack("<dd", along, side)


def line(x1, y1, x2, y2):
    return b"\x01" + point(x1, y1) + point(x2, y2)


def area(shape_id, ids, end_kind, suppress, first, second):
    return (b"\x01" + shape(shape_id) + struct.pack("<iiii", *ids) +
            struct.pack("<BB", end_kind, suppress) + line(*first) + line(*second))


SEEDS = {
    "name-plain.bin": b"\x00" + name(7, 300, -40, 220, 90, 0.0, 0.3, 60.0),
    "name-turned.bin": b"\x00" + name(8, -20, 500, 120, 40, 0.5, -0.15, -84.5),
    "area-inside.bin": b"\x01" + area(5, (11, 12, 13, 14), 3, 1, (100, -60, 100, 60),
                                      (220, -60, 220, 60)),
    "area-start.bin": b"\x01" + area(6, (0, 0, 21, 22), 1, 0, (0, -60, 0, 60),
                                     (90, -50, 110, 70)),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for file_name, data in SEEDS.items():
        with open(os.path.join(OUT, file_name), "wb") as out:
            out.write(data)
