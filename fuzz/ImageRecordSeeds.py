#!/usr/bin/env python3
"""Writes the seeds of ImageRecordFuzz into fuzz/corpus/ImageRecordFuzz: picture records of
schemas 2 to 6 with a rectangle frame, with bytes, with a storage key, and empty."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ImageRecordFuzz")


def text16(text):
    units = text.encode("utf-16-le")
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + units


def wrapper():
    # Wrapper schema 3 and flags, a shape of schema 5 with a bare style head, a cfRect frame.
    record = struct.pack("<BI", 3, 0)
    record += struct.pack("<BiBHBHBBB", 5, 7, 0, 0, 2, 0, 2, 0, 0) + text16("") + b"\0\0"
    record += struct.pack("<HHH", 0xFFFF, 1, len("cfRect")) + b"cfRect"
    record += struct.pack("<BBhhiid", 1, 1, 100, 200, 600, 400, 0.0)
    return record


def image(schema, data=b"", key=""):
    record = struct.pack("<B", schema) + wrapper()
    if 2 <= schema <= 4:
        record += text16("old.jpg")
    record += struct.pack("<HI", 3, len(data)) + data
    if schema >= 4:
        record += struct.pack("<hhh", 10, -20, 30)
    if schema >= 6:
        record += struct.pack("<h", 50)
    if schema >= 5:
        record += text16(key)
    return record


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    png = b"\x89PNG\r\n\x1a\n" + bytes(range(24))
    for schema in range(2, 7):
        write("schema%d.bin" % schema, image(schema, png))
    write("key.bin", image(6, b"", "0a1b2c3d-0000-4000-8000-000000000001"))
    write("empty.bin", image(6))


if __name__ == "__main__":
    main()
