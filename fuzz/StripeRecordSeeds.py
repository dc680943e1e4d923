#!/usr/bin/env python3
"""Writes the seeds of StripeRecordFuzz into fuzz/corpus/StripeRecordFuzz. The first byte picks the
record (0 a stripe pattern, 1 a stripe outline, 2 a break list, 3 a pattern list): patterns of
both schemas with and without dash data, stripe outlines of schema 1 (with old sections) and 2
(unsorted and close starts, two breaks) over a straight arc and over a chain of two segments, a
break list and a pattern list."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StripeRecordFuzz")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def ref(index):
    return struct.pack("<H", 0x8000 | index)


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def arc(x1, y1, x2, y2):
    # A straight arc's own record: schema 2, the ends, direction 0.
    return b"\x02" + point(x1, y1) + point(x2, y2) + b"\x00"


def pattern(schema, start, kind, inner=6, dashes=(96.0, 48.0, 96.0, 0.0)):
    record = struct.pack("<Bd", schema, start) + struct.pack("<H", kind)
    if schema >= 2:
        record += struct.pack("<H", inner)
    if kind == 2 or kind >= 4:
        record += struct.pack("<4d", *dashes)
    return record


def patterns(schema, items, class_index):
    out = struct.pack("<H", len(items))
    for i, (start, kind) in enumerate(items):
        out += (new_class("kStrpPtrn", 2) if i == 0 else ref(class_index)) + pattern(schema, start, kind)
    return out


def zones(items, class_index):
    out = struct.pack("<H", len(items))
    for i, (start, end, length) in enumerate(items):
        out += (new_class("kZone") if i == 0 else ref(class_index)) + struct.pack("<3d", start, end, length)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "pattern-solid.bin": b"\x00" + pattern(2, 0.0, 1),
        "pattern-dash.bin": b"\x00" + pattern(2, 0.25, 2, dashes=(100.0, 50.0, 0.0, 20.0)),
        "pattern-schema1.bin": b"\x00" + pattern(1, 0.5, 8),
        # The stripe's own record: its class is not in it, so the arc is entry 1 and 2 and the
        # pattern class entry 3.
        "stripe-schema1.bin": b"\x01\x01" + new_class("olArc") + arc(0, 0, 1000, 0)
        + patterns(1, [(0.5, 2), (0.0, 1), (0.5, 3)], 3) + struct.pack("<H", 1) + ref(3)
        + pattern(1, 0.0, 1),
        "stripe-schema2.bin": b"\x01\x02" + new_class("olArc") + arc(0, 0, 1000, 0)
        + patterns(2, [(0.0, 4), (0.3, 5), (0.305, 6), (0.6, 7), (0.995, 8)], 3)
        + zones([(100.0, 200.0, 1000.0), (700.0, 1000.0, 1000.0)], 9),
        # The chain's class and object are entries 1 and 2, the arc class 3.
        "stripe-chain.bin": b"\x01\x02" + new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2)
        + new_class("olArc") + arc(0, 0, 500, 0) + ref(3) + arc(500, 0, 500, 800)
        + patterns(2, [(0.0, 3), (0.5, 8)], 6) + struct.pack("<H", 0),
        "zones.bin": b"\x02" + zones([(1.0, 2.0, 3.0), (4.0, 5.0, 6.0)], 1),
        "patterns.bin": b"\x03" + patterns(2, [(0.0, 1), (0.5, 2), (0.75, 0)], 1),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
