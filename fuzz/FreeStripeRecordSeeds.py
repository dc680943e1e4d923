#!/usr/bin/env python3
"""Writes the seeds of FreeStripeRecordFuzz into fuzz/corpus/FreeStripeRecordFuzz: the free
stripe's own record (version byte, shape record, stripe) over a segment, a straight arc, a bent
arc and a chain of two segments, with one, two and five patterns of the dashed and solid kinds,
no breaks and two breaks, and a version byte other than 1."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FreeStripeRecordFuzz")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def ref(index):
    return struct.pack("<H", 0x8000 | index)


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(shape_id, weight):
    # Shape schema 5, no flags, no properties, a style head with the weight set locally.
    record = struct.pack("<BiBH", 5, shape_id, 0, 0)
    return record + struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"


def segment(x1, y1, x2, y2):
    return new_class("olLn") + b"\x01" + point(x1, y1) + point(x2, y2)


def arc(x1, y1, x2, y2, bend=None):
    # An arc's own record: schema 2, the ends, the direction, then centre and radius when bent.
    record = b"\x02" + point(x1, y1) + point(x2, y2)
    if bend is None:
        return record + b"\x00"
    cx, cy, radius = bend
    return record + b"\x01" + point(cx, cy) + struct.pack("<i", radius)


def pattern(start, kind, inner=6, dashes=(800.0, 400.0, 800.0, 0.0)):
    record = struct.pack("<BdHH", 2, start, kind, inner)
    if kind == 2 or kind >= 4:
        record += struct.pack("<4d", *dashes)
    return record


def patterns(items, class_index):
    out = struct.pack("<H", len(items))
    for i, (start, kind) in enumerate(items):
        out += (new_class("kStrpPtrn", 2) if i == 0 else ref(class_index)) + pattern(start, kind)
    return out


def zones(items, class_index):
    out = struct.pack("<H", len(items))
    for i, (start, end, length) in enumerate(items):
        out += (new_class("kZone") if i == 0 else ref(class_index)) + struct.pack("<3d", start, end, length)
    return out


def free_stripe(base, items, pattern_class, breaks=b"\x00\x00", version=1):
    return bytes([version]) + shape(7, 10) + b"\x02" + base + patterns(items, pattern_class) + breaks


def main():
    os.makedirs(OUT, exist_ok=True)
    # The record is read in place: the base's class and object are entries 1 and 2.
    seeds = {
        "segment.bin": free_stripe(segment(0, 0, 3000, 0), [(0.0, 1)], 3),
        "arc.bin": free_stripe(new_class("olArc") + arc(0, 0, 3000, 0), [(0.0, 2), (0.5, 3)], 3),
        "bent-arc.bin": free_stripe(new_class("olArc") + arc(0, 0, 2000, 0, (1000, 0, 1000)),
                                    [(0.0, 4), (0.2, 5), (0.4, 6), (0.6, 7), (0.8, 8)], 3),
        "breaks.bin": free_stripe(new_class("olArc") + arc(0, 0, 1000, 0), [(0.0, 2), (0.6, 8)], 3,
                                  zones([(100.0, 200.0, 1000.0), (700.0, 1000.0, 1000.0)], 6)),
        # The chain's class and object are entries 1 and 2, the arc class 3 and the segments 4
        # and 5.
        "chain.bin": free_stripe(new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2)
                                 + new_class("olArc") + arc(0, 0, 500, 0) + ref(3)
                                 + arc(500, 0, 500, 800), [(0.0, 3), (0.5, 0)], 6),
        "version7.bin": free_stripe(segment(0, 0, 0, 900), [(0.0, 1), (0.25, 2)], 3, version=7),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
