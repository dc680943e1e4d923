#!/usr/bin/env python3
"""Writes the seeds of ArticRecordFuzz into fuzz/corpus/ArticRecordFuzz: articulated symbols of
schemas 1 and 2 with two rectangle parts, joints with a free end, both event kinds, a joint loop,
a turned matrix and an empty symbol."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ArticRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name):
    return struct.pack("<HHH", 0xFFFF, 1, len(name)) + name.encode("ascii")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(shape_id):
    # Shape schema 5, no flags, no properties, a bare style head.
    return (struct.pack("<BiB", 5, shape_id, 0) + struct.pack("<HBHBBB", 0, 2, 0, 2, 0, 0) +
            text16("") + b"\0\0")


class Entries:
    """The archive's class references: the record's own object is not an entry, so the first
    class named is entry 1."""

    def __init__(self):
        self.count = 0
        self.classes = {}

    def cls(self, name):
        if name in self.classes:
            self.count += 1
            return struct.pack("<H", 0x8000 | self.classes[name])
        self.count += 1
        self.classes[name] = self.count
        self.count += 1
        return new_class(name)


def rect_part(entries, shape_id, x, y, w, h):
    record = entries.cls("kCfWrap") + struct.pack("<BI", 3, 0) + shape(shape_id)
    record += entries.cls("cfRect")
    return record + b"\x01" + point(x, y) + struct.pack("<iid", w, h, 0.0)


def matrix(angle=0.0, dx=0.0, dy=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return struct.pack("<BHHH", 1, 3, 3, 9) + struct.pack("<9d", c, s, 0, -s, c, 0, dx, dy, 1)


def artic(schema, joints, events, mat):
    e = Entries()
    record = bytes([schema]) + shape(7) + struct.pack("<i", 1)
    parts = [rect_part(e, 1, 0, 0, 400, 200), rect_part(e, 2, 1000, 0, 200, 200)]
    record += b"\x01\x02\x01" + struct.pack("<H", len(parts)) + b"".join(parts)
    record += struct.pack("<I", 2)
    record += struct.pack("<H", len(joints))
    for parent, child, x, y in joints:
        record += e.cls("kArticConn") + struct.pack("<ii", parent, child)
        record += point(x, y) + point(x, y)
    if schema >= 2:
        record += struct.pack("<H", len(events))
        for kind, part, values in events:
            record += e.cls(kind) + b"\x01\x01" + struct.pack("<i", part)
            record += struct.pack("<%dd" % len(values), *values)
    return record + mat


def main():
    os.makedirs(OUT, exist_ok=True)
    chain = [(1, 2, 200, 0), (2, 0, 1000, 0)]
    events = [("kArticEvCR", 2, (math.pi / 2,)), ("kArticEvCS", 2, (2.0, 1.0))]
    seeds = {
        "schema1": artic(1, chain, [], matrix()),
        "schema2-events": artic(2, chain, events, matrix()),
        "turned": artic(2, chain, events, matrix(0.5, 300.0, -200.0)),
        "loop": artic(2, [(1, 2, 200, 0), (2, 1, 1000, 0), (2, 2, 1100, 0)], events, matrix()),
        "no-joints": artic(2, [], [], matrix()),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
