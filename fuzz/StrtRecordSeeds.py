#!/usr/bin/env python3
"""Writes the seeds of StrtRecordFuzz into fuzz/corpus/StrtRecordFuzz: street records of a
stripe, a lane and a stripe over a segment and over a two-segment chain, each with the class and
surface-kind properties, and the segment street without properties (loading fills them in)."""
import os
import struct

from archive_seeds import Record, point, text16

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StrtRecordFuzz")


def shape(shape_id, props=()):
    # Shape schema 5, no flags, the properties, a bare style head.
    record = struct.pack("<BiB", 5, shape_id, 0) + struct.pack("<H", len(props))
    for key, text in props:
        record += struct.pack("<H", key) + text16(text)
    return record + struct.pack("<BHBBB", 2, 0, 2, 0, 0) + text16("") + b"\0\0"


def straight(x1, y1, x2, y2):
    return b"\x02" + point(x1, y1) + point(x2, y2) + b"\x00"


def street(props, profile, edge):
    r = Record()
    r.add(b"\x01" + shape(7, props))
    profile(r, 0)
    r.add(b"\x01\x01\x02\x01" + struct.pack("<H", 3))
    for index, (kind, dy) in enumerate((("kSCStrp", 50), ("kSCLane", 0), ("kSCStrp", -50))):
        r.obj(kind).add(b"\x01")
        if kind == "kSCLane":
            r.add(b"\x01" + shape(index + 1))
            profile(r, dy)
            r.add(struct.pack("<iB", 100, 0))
        else:
            r.add(shape(index + 1) + b"\x02")
            profile(r, dy)
            r.add(struct.pack("<H", 1)).obj("kStrpPtrn", 2)
            r.add(b"\x02" + struct.pack("<dHH", 0.0, 1, 0) + struct.pack("<H", 0) + b"\x00\x00")
    r.add(struct.pack("<I", 3))
    (sx, sy), (ex, ey) = edge
    r.add(b"\x01" + point(sx, 50) + point(sx, -50) + b"\x01" + point(ex, ey + 50) + point(ex, ey - 50))
    return r.add(struct.pack("<i", 100)).data


def segment(r, dy):
    r.obj("olArc").add(straight(0, dy, 1000, dy))


def chain(r, dy):
    r.obj("olPolyArc").add(b"\x01" + struct.pack("<H", 2))
    r.obj("olArc").add(straight(0, dy, 1000, dy))
    r.obj("olArc").add(straight(1000, dy, 2000, 500 + dy))


def main():
    os.makedirs(OUT, exist_ok=True)
    props = ((21, "Street"), (5901, "10"))
    seeds = {
        "segment.bin": street(props, segment, ((0, 0), (1000, 0))),
        "chain.bin": street(props, chain, ((0, 0), (2000, 500))),
        "no-properties.bin": street((), segment, ((0, 0), (1000, 0))),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
