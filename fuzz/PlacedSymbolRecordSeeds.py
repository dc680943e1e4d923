#!/usr/bin/env python3
"""Writes the seeds of PlacedSymbolRecordFuzz into fuzz/corpus/PlacedSymbolRecordFuzz: placed
symbols of schemas 0, 1 and 3 with two rectangle members, every label place, a turned matrix, a
turned symbol placed near the edge of the coordinates, an empty symbol, a nested symbol, and
symbols nested 64 and 65 levels deep."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "PlacedSymbolRecordFuzz")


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


def rect_member(entries, shape_id, x, y, w, h):
    record = entries.cls("kCfWrap") + struct.pack("<BI", 3, 0) + shape(shape_id)
    record += entries.cls("cfRect")
    return record + b"\x01" + point(x, y) + struct.pack("<iid", w, h, 0.0)


def matrix(angle=0.0, dx=0.0, dy=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return struct.pack("<BHHH", 1, 3, 3, 9) + struct.pack("<9d", c, s, 0, -s, c, 0, dx, dy, 1)


def body(schema, shape_id, members, last_id, mat, position):
    record = bytes([schema]) + shape(shape_id) + b"\x01" + struct.pack("<H", len(members))
    record += b"".join(members) + struct.pack("<I", last_id) + mat
    return record + (bytes([position]) if schema >= 2 else b"")


def two_rects(schema, position=0, mat=None):
    e = Entries()
    members = [rect_member(e, 1, 0, 0, 400, 200), rect_member(e, 2, 1000, 0, 200, 200)]
    return body(schema, 5, members, 2, mat or matrix(), position)


def nested(depth):
    e = Entries()

    def level(at):
        if at == depth:
            inner = [rect_member(e, 1, 0, 0, 400, 200)]
        else:
            inner = [None]
        head = b"" if at == 1 else e.cls("kRSymb")
        if at != depth:
            inner = [level(at + 1)]
        return head + body(3, at, inner, 1, matrix(dx=10.0), 0)

    return level(1)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "schema0": two_rects(0),
        "schema1": two_rects(1),
        "schema3-above": two_rects(3, 0),
        "schema3-right": two_rects(3, 1),
        "schema3-vehicle": two_rects(3, 4),
        "turned": two_rects(3, 2, matrix(0.5, 300.0, -200.0)),
        "turned-far": two_rects(3, 0, matrix(0.5, 2147483000.0, -2147483000.0)),
        "empty": body(3, 1, [], 0, struct.pack("<BHHH", 1, 1, 1, 1) + struct.pack("<d", 0.0), 0),
        "nested": nested(2),
        "nested-64": nested(64),
        "nested-65": nested(65),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
