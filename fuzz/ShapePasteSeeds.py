#!/usr/bin/env python3
"""Writes the seeds of ShapePasteFuzz into fuzz/corpus/ShapePasteFuzz: shapes clipboard blocks
(a 24-byte scale record, then an object array) of plain shapes and of a rectangle figure shape,
with a null entry, an empty array, a short scale record and a non-shape class."""
import os
import struct

from ShapeCollSeeds import shape_record

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ShapePasteFuzz")


def scale_record(paper=2, real=2, ratio=20.0, divisor=100):
    return struct.pack("<iidI", paper, real, ratio, divisor) + b"\0" * 4


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def plain_shapes(count):
    """count plain shapes; the class is written once (index 1), then referred to."""
    raw = struct.pack("<H", count)
    for i in range(1, count + 1):
        raw += new_class("kShape") if i == 1 else struct.pack("<H", 0x8001)
        props = [(17, "Pump %d" % i)] if i % 2 == 0 else []
        raw += shape_record(i, 0x4000 if i % 3 == 0 else 0, props)
    return raw


def rect_figure_shape(shape_id, x, y, width, height):
    """A figure shape (wrapper schema 3, no flags) around a rectangle of that centre and size."""
    raw = new_class("kCfWrap") + struct.pack("<BI", 3, 0) + shape_record(shape_id)
    raw += new_class("cfRect") + struct.pack("<BBhhiid", 1, 1, x, y, width, height, 0.0)
    return raw


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("plain.bin", scale_record() + plain_shapes(4))
    write("figure.bin", scale_record(3, 3, 2.5, 250) + struct.pack("<H", 1)
          + rect_figure_shape(7, 50, -50, 200, 100))
    write("null.bin", scale_record() + struct.pack("<H", 2) + b"\0\0" + plain_shapes(1)[2:])
    write("empty.bin", scale_record() + struct.pack("<H", 0))
    write("short.bin", scale_record()[:10])
    write("foreign.bin", scale_record() + struct.pack("<H", 1) + new_class("kRect") + b"\1")


if __name__ == "__main__":
    main()
