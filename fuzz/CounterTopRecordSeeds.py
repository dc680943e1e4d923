#!/usr/bin/env python3
"""Writes the seeds of CounterTopRecordFuzz into fuzz/corpus/CounterTopRecordFuzz: counter top
records without sections, of one section with a round and an angled corner, and of three
sections with 32-bit origin and corners on both sides."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CounterTopRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    if -32768 <= x <= 32767 and -32768 <= y <= 32767:
        return struct.pack("<Bhh", 1, x, y)
    return struct.pack("<Bii", 0, x, y)


def shape(shape_id):
    # Shape schema 5, no flags, no properties, a bare style head.
    return (struct.pack("<BiBH", 5, shape_id, 0, 0) + struct.pack("<BHBBB", 2, 0, 2, 0, 0)
            + text16("") + b"\0\0")


def counter_top(origin, sections, corners):
    data = b"\x02" + shape(9) + point(*origin) + struct.pack("<H", len(sections))
    for i, (length, depth, angle) in enumerate(sections):
        if i == 0:
            data += struct.pack("<HHH", 0xFFFF, 1, len("kCtrSeg")) + b"kCtrSeg"
        else:
            data += struct.pack("<H", 0x8001)
        data += b"\x01" + struct.pack("<3d", length, depth, angle)
    data += struct.pack("<H", len(corners))
    for key, value in corners:
        data += struct.pack("<II", key, value)
    return data


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "empty.bin": counter_top((0, 0), [], []),
        "one.bin": counter_top((100, -50), [(1000.0, 600.0, 0.0)],
                               [(1, 240), (0x10000, 0x10000 | 120)]),
        "three.bin": counter_top((40000, 0), [(1440.0, 600.0, 0.0), (1000.0, 600.0, math.pi / 2),
                                              (900.0, 500.0, math.pi)],
                                 [(0, 0x10000 | 100), (3, 200), (0x10002, 50)]),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
