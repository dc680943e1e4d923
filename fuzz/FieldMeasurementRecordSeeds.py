#!/usr/bin/env python3
"""Writes the seeds of FieldMeasurementRecordFuzz into fuzz/corpus/FieldMeasurementRecordFuzz:
measured points of schemas 1 and 2, a named reference point, a station line with two stations,
a marker with its flag word and a network of two points and a marker."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FieldMeasurementRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def shape(ident):
    # Shape schema 5, no flag word, no properties, a bare style head.
    return struct.pack("<BiBH", 5, ident, 0, 0) + struct.pack("<BHBBB", 2, 0, 2, 0, 0) + \
        text16("") + b"\0\0"


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def ref_point(ident, name, x, y, first):
    head = new_class("kRefPt") if first else struct.pack("<H", 0x8003)
    return head + b"\x01" + shape(ident) + b"\x02\x01" + text16(name) + text16("") + point(x, y)


SEEDS = {
    "fmpt-2": new_class("kFMPt") + b"\x02" + shape(4) + b"\x03\x02" + point(300, -40),
    "fmpt-1": new_class("kFMPt") + b"\x01" + shape(0) + struct.pack("<Bii", 0, 70000, -5),
    "refpt": ref_point(2, "B", -120, 450, True),
    "station-line": new_class("kStationLn") + b"\x01" + shape(7) + b"EWNS\x06" + point(100, 200) +
    struct.pack("<ddiiH", 0.5, 0.25, 5500, 500, 100) + struct.pack("<H", 2) +
    new_class("kStationPt") + struct.pack("<Bii", 1, 1200, -300) + text16("1") + text16("tyre") +
    struct.pack("<H", 0x8005) + struct.pack("<Bii", 1, 2400, 150) + text16("") + text16("glass"),
    "marker": new_class("kMarkerTrPt") + struct.pack("<BBI", 1, 1, 1) + shape(1) +
    struct.pack("<iidd", 1, 2, 2.7, 3.25) + text16("1") + text16("shoe"),
    "network": new_class("kTriangNet") + b"\x01" + shape(9) + struct.pack("<BIi", 1, 3, 100) +
    b"\x01" + struct.pack("<H", 2) + ref_point(1, "A", 0, 0, True) +
    ref_point(2, "B", 1000, 0, False) + struct.pack("<I", 2) + b"\x01" + struct.pack("<H", 1) +
    new_class("kMarkerTrPt") + b"\x01\x00" + shape(1) + struct.pack("<iidd", 1, 2, 6.0, 8.0) +
    text16("1") + text16("") + struct.pack("<I", 1),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
