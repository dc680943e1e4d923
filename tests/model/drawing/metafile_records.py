#!/usr/bin/env python3
"""Reads a placeable (.wmf) or enhanced (.emf) metafile record by record.

Prints one line per record (its function or type and its size) and, for the bitmap record, the
bitmap's width, height and bit count; exits 1 when a size runs past the file, the header's counts
disagree with the records, or the file does not end with its end record.

Usage: metafile_records.py FILE
"""
import struct
import sys


def fail(text):
    print("bad:", text)
    sys.exit(1)


def dib(data, at):
    size, width, height, _planes, bits = struct.unpack_from("<IiiHH", data, at)
    if size < 40:
        fail("bitmap header of %d bytes" % size)
    return "bitmap %dx%d %d" % (width, abs(height), bits)


def wmf(data):
    key, _h, left, top, right, bottom, inch, _r, checksum = struct.unpack_from("<IHhhhhHIH", data)
    if key != 0x9AC6CDD7:
        fail("no placeable key")
    words = struct.unpack_from("<10H", data)
    sum_ = 0
    for w in words:
        sum_ ^= w
    if sum_ != checksum:
        fail("checksum")
    print("placeable %d %d %d %d %d" % (left, top, right, bottom, inch))
    at = 22
    kind, header_words, _version, size_words, _objects, max_record, _members = struct.unpack_from(
        "<HHHIHIH", data, at)
    if kind != 1 or header_words != 9:
        fail("metafile header")
    if 22 + size_words * 2 != len(data):
        fail("metafile size %d words for %d bytes" % (size_words, len(data) - 22))
    at += 18
    largest = 0
    while True:
        if at + 6 > len(data):
            fail("no end record")
        words, function = struct.unpack_from("<IH", data, at)
        if words < 3 or at + words * 2 > len(data):
            fail("record at %d runs past the file" % at)
        largest = max(largest, words)
        line = "record 0x%04X %d" % (function, words)
        if function == 0x0F43:
            line += " " + dib(data, at + 28)
        print(line)
        at += words * 2
        if function == 0:
            break
    if at != len(data):
        fail("bytes after the end record")
    if largest != max_record:
        fail("largest record %d, header says %d" % (largest, max_record))


def emf(data):
    kind, size = struct.unpack_from("<II", data)
    if kind != 1:
        fail("no header record")
    frame = struct.unpack_from("<4i", data, 24)
    signature, _version, total, records = struct.unpack_from("<IIII", data, 40)
    if signature != 0x464D4520 or total != len(data):
        fail("header signature or size")
    print("frame %d %d %d %d" % frame)
    at = 0
    count = 0
    while at < len(data):
        kind, size = struct.unpack_from("<II", data, at)
        if size < 8 or size % 4 or at + size > len(data):
            fail("record at %d runs past the file" % at)
        line = "record %d %d" % (kind, size)
        if kind == 81:
            off_bmi, cb_bmi, off_bits, cb_bits = struct.unpack_from("<IIII", data, at + 48)
            if off_bits + cb_bits > size or off_bmi + cb_bmi > off_bits:
                fail("bitmap outside its record")
            line += " " + dib(data, at + off_bmi)
        print(line)
        count += 1
        at += size
        if kind == 14:
            break
    if at != len(data) or count != records:
        fail("%d records, header says %d" % (count, records))


def main():
    data = open(sys.argv[1], "rb").read()
    if data[:4] == b"\xd7\xcd\xc6\x9a":
        wmf(data)
    else:
        emf(data)


if __name__ == "__main__":
    main()
