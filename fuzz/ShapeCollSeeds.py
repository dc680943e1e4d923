#!/usr/bin/env python3
"""Writes the seeds of ShapeCollFuzz into fuzz/corpus/ShapeCollFuzz: shape collection records of
plain shapes (schema-5 shape records with an empty style head), inline, compressed, of the old
schema, empty, and as a members record. The first byte of each seed picks the record kind."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ShapeCollFuzz")


def shape_record(shape_id, flags=0, props=()):
    record = struct.pack("<Bi", 5, shape_id)
    record += struct.pack("<BI", 1, flags) if flags else b"\0"
    record += struct.pack("<H", len(props))
    for prop_id, text in props:
        units = text.encode("utf-16-le")
        record += struct.pack("<HBHB", prop_id, 0xFF, 0xFFFE, len(text)) + units
    # Style head: schema 2, line weight, base record (schema 2, bits, empty profile, no next).
    record += struct.pack("<BHBBB", 2, 20, 2, 0, 0) + b"\0" + struct.pack("<H", 0)
    return record


def object_list(count, last_id):
    raw = struct.pack("<H", count)
    for i in range(1, count + 1):
        if i == 1:
            raw += struct.pack("<HHH", 0xFFFF, 1, len("kShape")) + b"kShape"
        else:
            raw += struct.pack("<H", 0x8001)
        props = [(17, "Pump %d" % i)] if i % 3 == 0 else []
        raw += shape_record(i, 0x4000 if i % 2 else 0, props)
    return raw + struct.pack("<I", last_id)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    small = object_list(3, 3)
    write("inline.bin", b"\0" + struct.pack("<BII", 2, len(small), len(small)) + small)
    big = object_list(60, 61)
    packed = zlib.compress(big)
    write("compressed.bin", b"\0" + struct.pack("<BII", 2, len(big), len(packed)) + packed)
    write("schema1.bin", b"\0\1" + small)
    write("empty.bin", b"\0" + struct.pack("<BII", 2, 0, 0))
    write("members.bin", b"\1\1" + small)


if __name__ == "__main__":
    main()
