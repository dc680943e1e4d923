#!/usr/bin/env python3
"""Writes the seeds of MultiFigRecordFuzz into fuzz/corpus/MultiFigRecordFuzz: multi-figure
wrappers over a segment, an arc, a rectangle and a chain at a spacing, at both ends, at the far end
and once, one without a base figure, and shadow lines to the left and to the right of a segment and
along an arc."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "MultiFigRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def class_ref(entry):
    return struct.pack("<H", 0x8000 | entry)


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(weight=0):
    # Shape schema 5, id 7, no flags, no properties, a style head with the weight set locally.
    record = struct.pack("<BiBH", 5, 7, 0, 0)
    return record + struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"


def arc_part(start, end, direction, centre=(0, 0), radius=0):
    record = struct.pack("<B", 2) + point(*start) + point(*end) + struct.pack("<B", direction)
    if direction:
        record += point(*centre) + struct.pack("<i", radius)
    return record


def conn(offset, lateral):
    return struct.pack("<Bii", 1, offset, lateral)


# The wrapper's class is the archive's entry 1 and the wrapper entry 2; the base figure's class is
# entry 3 and the figure entry 4.
def segment():
    return new_class("olLn") + b"\x01" + point(0, 0) + point(400, 100)


def arc():
    return new_class("olArc") + arc_part((0, 0), (400, 0), 2, (200, 0), 200)


def rect():
    # A 400 x 200 rectangle about the origin, not turned.
    return new_class("cfRect") + b"\x01" + point(0, 0) + struct.pack("<iid", 400, 200, 0.0)


def chain():
    # The chain's segments: the arc class is entry 5, its first arc entry 6.
    return (new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2) + new_class("olArc") +
            arc_part((0, 0), (300, 0), 0) + class_ref(5) + arc_part((300, 0), (300, 150), 0))


def wrapper(base, spacing, offset=0, lateral=0, weight=0):
    return (new_class("kMultiFigWrap") + b"\x01" + shape(weight) + conn(offset, lateral) + base +
            struct.pack("<i", spacing))


def shadow(start, end, offset, lateral, curved=False):
    if curved:
        outline = new_class("olArc") + arc_part(start, end, 2, (0, 0), 500)
    else:
        outline = new_class("olLn") + b"\x01" + point(*start) + point(*end)
    # Schema 1, the linear part (schema 5, no flag word, middle text, no dimension, no head), then
    # the connection.
    linear = b"\x05\x00" + shape(5) + outline + b"\x01\x00" + b"\x01\x00"
    return new_class("kLnShadow") + b"\x01" + linear + conn(offset, lateral)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "segment-spaced.bin": wrapper(segment(), 1000, 0, -60, 20),
        "arc-both-ends.bin": wrapper(arc(), -1, 250, 40),
        "rect-far-end.bin": wrapper(rect(), -2, 100, 0),
        "chain-bent.bin": wrapper(chain(), 500, 0, 10),
        "once.bin": wrapper(segment(), 0, 700, 300),
        "no-base.bin": wrapper(b"\0\0", 1000),
        "shadow-left.bin": shadow((0, 50), (1000, 50), 0, 50),
        "shadow-right.bin": shadow((0, -75), (1000, -75), 300, -75),
        "shadow-arc.bin": shadow((500, 0), (0, 500), 0, 5, True),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
