#!/usr/bin/env python3
"""Writes the seeds of LinearRecordFuzz into fuzz/corpus/LinearRecordFuzz: linear shape records of
schemas 1 to 5 around a segment, an arc, an offset arc, a chain and a chain of offset arcs, with and
without heads, the legacy terminator of schema 4 and the extra flag word."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "LinearRecordFuzz")


def text16(text):
    units = text.encode("utf-16-le")
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + units


def new_class(name):
    return struct.pack("<HHH", 0xFFFF, 1, len(name)) + name.encode("ascii")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


def shape(flags):
    # Shape schema 5, id 7, the flag word, no properties, a bare style head of weight 4.
    record = struct.pack("<Bi", 5, 7)
    record += struct.pack("<BI", 1, flags) if flags else b"\0"
    return record + struct.pack("<HBHBBB", 0, 2, 4, 2, 0, 0) + text16("") + b"\0\0"


def arc_part(start, end, direction, centre=(0, 0), radius=0):
    record = struct.pack("<B", 2) + point(*start) + point(*end) + struct.pack("<B", direction)
    if direction:
        record += point(*centre) + struct.pack("<i", radius)
    return record


def outline(kind):
    if kind == "segment":
        return new_class("olLn") + b"\x01" + point(0, 0) + point(2000, 500)
    if kind == "arc":
        return new_class("olArc") + arc_part((0, 0), (1000, 0), 2, (500, 500), 707)
    if kind == "offsetarc":
        return (new_class("olOffsetArc") + b"\x01" + arc_part((0, 0), (2000, 0), 0) +
                struct.pack("<ddd", 100.0, 1.33, 0.5))
    if kind == "polyoffsetarc":
        # Entries: the figure's class 1 and object 2, the offset arc's class 3 (objects 4 and 5),
        # the arc class 6. The start transition's base lies 100 right of the first segment, the
        # end one's 150 left of the last.
        return (new_class("olPolyOffsetArc") + b"\x01" +
                new_class("olOffsetArc") + b"\x01" + arc_part((0, -100), (3000, -100), 0) +
                struct.pack("<ddd", 100.0, 1.33, 0.66) +
                struct.pack("<H", 0x8003) + b"\x01" + arc_part((3000, 1850), (0, 1850), 0) +
                struct.pack("<ddd", 150.0, 1.33, 0.5) +
                struct.pack("<dd", -100.0, 150.0) +
                b"\x01" + struct.pack("<H", 3) + new_class("olArc") + arc_part((0, 0), (3000, 0), 0) +
                struct.pack("<H", 0x8006) + arc_part((3000, 0), (3000, 2000), 1, (0, 1000), 3162) +
                struct.pack("<H", 0x8006) + arc_part((3000, 2000), (0, 2000), 0))
    # A chain: its class and object are the archive's entries 1 and 2 (the record is read in
    # place, without the shape's class entry), the arc class entry 3.
    return (new_class("olPolyArc") + b"\x01" + struct.pack("<H", 2) + new_class("olArc") +
            arc_part((0, 0), (800, 0), 0) + struct.pack("<H", 0x8003) +
            arc_part((800, 0), (800, 900), 1, (0, 900), 800))


def terminator(kind, size):
    if kind == 0 and size == 0:
        return b"\x01\x00"
    return struct.pack("<BBBidi", 1, 1, kind, size, 0.0, 0)


def line(schema, figure, flags=0, extra=0, position=1, dimension=0, kind=0, size=0):
    record = struct.pack("<B", schema)
    if schema >= 3:
        record += struct.pack("<BI", 1, extra) if extra else b"\0"
    record += shape(flags) + outline(figure)
    if schema >= 2:
        record += struct.pack("<BB", position, dimension)
    if schema == 4:
        record += struct.pack("<Bi", 1 if kind else 0, size)
    if schema >= 5:
        record += terminator(kind, size)
    return record


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    heads = 0x20000 | 0x40000
    for schema in range(1, 6):
        write("schema%d.bin" % schema, line(schema, "segment", heads, 0x8, 4, 1, 1, 60))
    write("arc.bin", line(5, "arc", 0x20000, 0, 2, 0, 2, 40))
    write("chain.bin", line(5, "chain", heads, 0x10, 5, 1, 3, 80))
    write("offsetarc.bin", line(5, "offsetarc", heads, 0, 1, 1, 1, 50))
    write("polyoffsetarc.bin", line(5, "polyoffsetarc", heads, 0, 3, 1, 2, 70))
    write("plain.bin", line(5, "segment"))


if __name__ == "__main__":
    main()
