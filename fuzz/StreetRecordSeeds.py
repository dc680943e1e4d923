#!/usr/bin/env python3
"""Writes the seeds of StreetRecordFuzz into fuzz/corpus/StreetRecordFuzz. The first byte picks the
record (even: one component as an object record, odd: a component collection): every region kind
over a segment or a straight arc, a bare component, and a collection of a shoulder, a travel lane
and a painted divider."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StreetRecordFuzz")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def ref(index):
    return struct.pack("<H", 0x8000 | index)


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(shape_id):
    # Schema 5, the id, no flags, no properties, a bare style head.
    return (struct.pack("<BiBH", 5, shape_id, 0, 0) + struct.pack("<BHBBB", 2, 0, 2, 0, 0)
            + b"\xff\xfe\xff\x00" + struct.pack("<H", 0))


def line(x1, y1, x2, y2):
    return new_class("olLn") + b"\x01" + point(x1, y1) + point(x2, y2)


def arc(x1, y1, x2, y2):
    return new_class("olArc") + b"\x02" + point(x1, y1) + point(x2, y2) + b"\x00"


def region(shape_id, outline, width):
    return b"\x01" + shape(shape_id) + outline + struct.pack("<i", width)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "component.bin": b"\x00" + new_class("kStComp") + shape(3),
        "region.bin": b"\x00" + new_class("kSCRgn") + region(1, line(0, 0, 1000, 0), 100),
        "lane.bin": b"\x00" + new_class("kSCLane") + b"\x01" + region(2, line(0, 60, 1000, 60), 120)
        + b"\x00",
        "bike-lane-arc.bin": b"\x00" + new_class("kSCLane") + b"\x01"
        + region(2, arc(0, 60, 1000, 60), 50) + b"\x01",
        "shoulder.bin": b"\x00" + new_class("kSCShldr") + b"\x01" + region(4, line(0, 90, 900, 90), 40),
        "divider.bin": b"\x00" + new_class("kSCDiv") + b"\x01" + region(5, arc(0, -90, 1000, -90), 60)
        + b"\x03",
        # Schemas of the collection, the shape manager, the index and the members; the shoulder
        # class and object are entries 1 and 2, the segment class 3.
        "collection.bin": b"\x01" + b"\x01\x01\x02\x01" + struct.pack("<H", 3)
        + new_class("kSCShldr") + b"\x01" + region(1, line(0, 100, 1000, 100), 40)
        + new_class("kSCLane") + b"\x01" + b"\x01" + shape(2) + ref(3) + b"\x01" + point(0, 0)
        + point(1000, 0) + struct.pack("<i", 120) + b"\x00"
        + new_class("kSCDiv") + b"\x01" + b"\x01" + shape(5) + ref(3) + b"\x01" + point(0, -90)
        + point(1000, -90) + struct.pack("<i", 60) + b"\x03"
        + struct.pack("<I", 6),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
