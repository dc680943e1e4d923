#!/usr/bin/env python3
"""Writes the seeds of AreaRecordFuzz into fuzz/corpus/AreaRecordFuzz: area shapes over a
rectangle with the pitches 0, 12 and -3, over a polygon square, and one of an older wrapper
schema."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "AreaRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def shape():
    # Shape schema 5, id 4, no flag word, no properties, a bare style head.
    return struct.pack("<BiBH", 5, 4, 0, 0) + struct.pack("<BHBBB", 2, 0, 2, 0, 0) + text16("") + b"\0\0"


def rect_figure(x, y, w, h):
    return new_class("cfRect") + b"\x01" + struct.pack("<Bhh", 1, x, y) + struct.pack("<iid", w, h, 0.0)


def area(figure, pitch, wrapper_schema=3):
    record = b"\x01" + bytes([wrapper_schema])
    if wrapper_schema >= 2:
        record += struct.pack("<I", 0)
    return record + shape() + figure + struct.pack("<h", pitch)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "flat": area(rect_figure(500, 500, 1000, 1000), 0),
        "pitch12": area(rect_figure(500, 500, 1000, 1000), 12),
        "negative": area(rect_figure(-200, 300, 40, 70), -3),
        "old-wrapper": area(rect_figure(0, 0, 10, 10), 6, wrapper_schema=1),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name + ".bin"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
