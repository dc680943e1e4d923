#!/usr/bin/env python3
"""Writes the seeds of CurbReturnRecordFuzz into fuzz/corpus/CurbReturnRecordFuzz: curb return
records of a symmetric corner, a reversed one (its ends swap when loaded), one whose apex lies on
the chord of its tangent points, and one with 32-bit points and a surface property."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CurbReturnRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    if -32768 <= x <= 32767 and -32768 <= y <= 32767:
        return struct.pack("<Bhh", 1, x, y)
    return struct.pack("<Bii", 0, x, y)


def shape(shape_id, props=()):
    # Shape schema 5, no flags, the properties, a bare style head.
    record = struct.pack("<BiB", 5, shape_id, 0) + struct.pack("<H", len(props))
    for key, text in props:
        record += struct.pack("<H", key) + text16(text)
    return record + struct.pack("<BHBBB", 2, 0, 2, 0, 0) + text16("") + b"\0\0"


def curb_return(apex, a, b, props=()):
    """a and b: (tangent point, corner length, tangent length, setback, street, border)."""
    data = b"\x01" + shape(9, props) + point(*apex) + point(*a[0]) + point(*b[0])
    data += struct.pack("<6d", a[1], b[1], a[2], b[2], a[3], b[3])
    return data + struct.pack("<4i", a[4], a[5], b[4], b[5])


def main():
    os.makedirs(OUT, exist_ok=True)
    horizontal = ((100, 0), 1000.0, 1100.0, 100.0, 3, 31)
    vertical = ((0, 100), 2000.0, 2100.0, 100.0, 4, 42)
    seeds = {
        "symmetric.bin": curb_return((0, 0), horizontal, vertical),
        "reversed.bin": curb_return((0, 0), vertical, horizontal),
        "on-chord.bin": curb_return((50, 50), horizontal, vertical),
        "wide.bin": curb_return((-100000, 40000), ((-99000, 40000), -5.5, 994.5, 1000.0, 1, 12),
                                ((-100000, 41000), 1.0e9, 1.0e9 + 1000.0, 1000.0, 2, 22),
                                ((5901, "20"),)),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
