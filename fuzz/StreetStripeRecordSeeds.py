#!/usr/bin/env python3
"""Writes the seeds of StreetStripeRecordFuzz into fuzz/corpus/StreetStripeRecordFuzz: the street
stripe's own record (version byte, shape record, main line, reserved and shift bytes, base line
when shifted) straight without shift with one and two patterns, and over a shifted chain with
its base line, and a version byte other than 1."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StreetStripeRecordFuzz")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def ref(index):
    return struct.pack("<H", 0x8000 | index)


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(shape_id):
    # Shape schema 5, no flags, no properties, a bare style head.
    return struct.pack("<BiBHBHBBB", 5, shape_id, 0, 0, 2, 0, 2, 0, 0) + text16("") + b"\0\0"


def straight(x1, y1, x2, y2):
    return b"\x02" + point(x1, y1) + point(x2, y2) + b"\x00"


def pattern(start, kind):
    record = struct.pack("<BdHH", 2, start, kind, 6)
    if kind == 2 or kind >= 4:
        record += struct.pack("<4d", 800.0, 400.0, 800.0, 0.0)
    return record


def patterns(items, class_index, first_new=True):
    out = struct.pack("<H", len(items))
    for i, (start, kind) in enumerate(items):
        head = new_class("kStrpPtrn", 2) if i == 0 and first_new else ref(class_index)
        out += head + pattern(start, kind)
    return out


NO_BREAKS = b"\x00\x00"


def unshifted(items, version=1):
    # The record is read in place: the arc's class and object are entries 1 and 2, the pattern
    # class 3.
    line = b"\x02" + new_class("olArc") + straight(0, 0, 3000, 0) + patterns(items, 3) + NO_BREAKS
    return bytes([version]) + shape(9) + line + b"\x00\x00"


def shifted():
    # Entries: the chain of offset arcs 1 and 2, the offset arc 3 and 4, the arc class 5 and the
    # segments 6 and 7, the pattern class 8 and its pattern 9, the base chain 10 and 11.
    main = b"\x02" + new_class("olPolyOffsetArc") + b"\x01"
    main += new_class("olOffsetArc") + b"\x01" + straight(0, -30, 3000, -30)
    main += struct.pack("<3d", 30.0, 1.33, 0.05)
    main += b"\x00\x00" + struct.pack("<d", -30.0)
    main += b"\x01" + struct.pack("<H", 2) + new_class("olArc") + straight(0, 0, 3000, 0)
    main += ref(5) + straight(3000, 0, 3000, 2000)
    main += patterns([(0.0, 1)], 8) + NO_BREAKS
    base = b"\x02" + new_class("olPolyArc") + b"\x01" + struct.pack("<H", 1) + ref(5)
    base += straight(0, 0, 3000, 0)
    base += patterns([(0.0, 1), (0.025, 0)], 8, first_new=False) + NO_BREAKS
    return b"\x01" + shape(9) + main + b"\x00\x01" + base


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "solid.bin": unshifted([(0.0, 1)]),
        "dashed.bin": unshifted([(0.0, 1), (0.5, 2)]),
        "shifted.bin": shifted(),
        "version7.bin": unshifted([(0.0, 4)], version=7),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
