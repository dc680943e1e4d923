#!/usr/bin/env python3
"""Writes the seeds of DoorRecordFuzz into fuzz/corpus/DoorRecordFuzz: the plain door's record in
schema 1 (the wall element's part only), schema 2 (no overhead words) and schema 3, as a doorway,
a standard door open to one side and a leaf hinged at the end open to the other, with a style
that draws no line colour; and the window's record with schema bytes 1 and 7 (the target reads
every input as both). huge-width.bin beside them is an input the target once failed on (a
width far past the integer range turned into the element rectangle's width), kept as found."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DoorRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def line(x1, y1, x2, y2):
    return b"\x01" + point(x1, y1) + point(x2, y2)


def shape(shape_id, weight):
    # Shape schema 5, no flags, no properties, a style head with the weight set locally.
    record = struct.pack("<BiBH", 5, shape_id, 0, 0)
    return record + struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"


def element(wall_id, copy, position, width):
    return b"\x01" + shape(9, 40) + struct.pack("<i", wall_id) + line(*copy) + \
        struct.pack("<dd", position, width)


def door(schema, mode=0, pos1=0, pos2=0, thickness=0, depth=0, overhead=1, flags=0):
    record = bytes([schema]) + element(2, (0, 0, 4000, 0), 0.25, 900.0)
    if schema >= 2:
        record += struct.pack("<IBiii", flags, mode, pos1, pos2, thickness)
    if schema >= 3:
        record += struct.pack("<ii", depth, overhead)
    return record


def window(schema, position, width):
    return bytes([schema]) + element(3, (0, 0, 0, 3000), position, width)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "schema1.bin": door(1),
        "schema2.bin": door(2, 1, 90, 0, 40, flags=5),
        "standard.bin": door(3, 1, 90, 0, 127),
        "hinged-end.bin": door(3, 2, 0, -45, 10),
        "doorway.bin": door(3, 0, 0, 0, 127, 5320, 0),
        "window.bin": window(1, 0.5, 600.0),
        "window-schema7.bin": window(7, 0.1, 1234.5),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
