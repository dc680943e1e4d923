#!/usr/bin/env python3
"""Writes the seeds of TapeRecordFuzz into fuzz/corpus/TapeRecordFuzz: measuring tapes of the
three record versions, printed and not, along a segment, an arc and a chain, with fonts of 0, 7
and 72 points, a tape of length 0 and one far longer than its unit."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "TapeRecordFuzz")
NOT_PRINTED = 0x2000


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name):
    return struct.pack("<HHH", 0xFFFF, 1, len(name)) + name.encode("ascii")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(flags):
    # Shape schema 5, id 7, the flag word when set, no properties, a bare style head.
    record = struct.pack("<Bi", 5, 7)
    record += struct.pack("<BI", 1, flags) if flags else b"\0"
    return record + struct.pack("<HBHBBB", 0, 2, 0, 2, 0, 0) + text16("") + b"\0\0"


def outline(kind, length):
    if kind == "segment":
        return new_class("olLn") + b"\x01" + point(0, 0) + point(length, 0)
    if kind == "arc":
        return (new_class("olArc") + b"\x02" + point(0, 0) + point(length, 0) + b"\x02" +
                point(length // 2, length // 2) + struct.pack("<i", int(length * 0.7071)))
    # A chain: its class and object are the archive's entries 1 and 2, the arc class entry 3.
    return (new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2) + new_class("olArc") +
            b"\x02" + point(0, 0) + point(length, 0) + b"\x00" + struct.pack("<H", 0x8003) +
            b"\x02" + point(length, 0) + point(length, length) + b"\x00")


def tape(version, kind, length, flags, printable=0, font=7, units=2):
    # The linear part: schema 5, no flag word, middle text, no dimension, no head.
    linear = b"\x05\x00" + shape(flags) + outline(kind, length) + b"\x01\x00" + b"\x01\x00"
    record = struct.pack("<B", version) + linear + struct.pack("<H", units)
    if version in (1, 2):
        record += struct.pack("<B", printable)
    if version >= 2:
        record += struct.pack("<B", font)
    return record


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "v3-new.bin": tape(3, "segment", 190, NOT_PRINTED),
        "v3-printed-arc.bin": tape(3, "arc", 2000, 0, font=12, units=3),
        "v3-chain-72pt.bin": tape(3, "chain", 600, NOT_PRINTED, font=72),
        "v3-font0.bin": tape(3, "segment", 300, 0, font=0),
        "v3-empty.bin": tape(3, "segment", 0, NOT_PRINTED),
        "v3-long.bin": tape(3, "segment", 32000, 0, font=255),
        "v2-printable.bin": tape(2, "segment", 500, NOT_PRINTED, printable=1, font=9),
        "v2-hidden-arc.bin": tape(2, "arc", 800, 0, printable=0, font=7),
        "v1-printable.bin": tape(1, "segment", 250, 0, printable=1),
        "v1-hidden-chain.bin": tape(1, "chain", 400, 0, printable=0),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
