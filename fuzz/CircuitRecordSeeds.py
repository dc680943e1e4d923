#!/usr/bin/env python3
"""Writes the seeds of CircuitRecordFuzz into fuzz/corpus/CircuitRecordFuzz. The first byte
picks the class (0 wire, 1 element, 2 inline element, 3 circuit), the rest is its record: wires
with equal and different segments and with junction flags, elements of schemas 1 and 2, an inline
element without a symbol, and circuits at angle 0 and a quarter turn with a bus, a drop ending on
it and an element on the bus."""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CircuitRecordFuzz")


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def class_ref(index):
    return struct.pack("<H", 0x8000 | index)


def shape(shape_id, weight, properties=()):
    # Shape schema 5, no flag word, the properties, a style head with the line weight.
    record = struct.pack("<BiB", 5, shape_id, 0) + struct.pack("<H", len(properties))
    for key, text in properties:
        record += struct.pack("<H", key) + text16(text)
    record += struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("")
    return record + struct.pack("<H", 0)


def point(x, y):
    if -32768 <= x <= 32767 and -32768 <= y <= 32767:
        return struct.pack("<Bhh", 1, x, y)
    return struct.pack("<Bii", 0, x, y)


def line(x1, y1, x2, y2):
    return b"\x01" + point(x1, y1) + point(x2, y2)


def flag_word(word):
    return struct.pack("<BI", 1, word) if word else b"\x00"


def wire(shape_id, flags, model, drawn=None, properties=()):
    record = b"\x01" + flag_word(flags) + shape(shape_id, 40, properties)
    if drawn is None:
        return record + b"\x01" + line(*model)
    return record + b"\x00" + line(*model) + line(*drawn)


def element(schema, shape_id, flags, wire_id, segment, position, length):
    record = bytes([schema]) + (flag_word(flags) if schema >= 2 else b"") + shape(shape_id, 40)
    return record + struct.pack("<i", wire_id) + line(*segment) + struct.pack("<dd", position,
                                                                                length)


def inline(shape_id, flags, wire_id, segment, position, length):
    # Its own schema byte, the element's record, no symbol.
    return b"\x01" + element(2, shape_id, flags, wire_id, segment, position, length) + \
        struct.pack("<H", 0)


def circuit(angle, flag_byte):
    record = b"\x01" + shape(9, 40) + struct.pack("<BBBB", 1, 1, 2, 1) + struct.pack("<H", 3)
    record += new_class("ceWire") + wire(1, 0, (0, 0, 4000, 0))
    record += class_ref(1) + wire(2, 0x4, (2000, 0, 2000, 2000), properties=((101, "1"),))
    record += new_class("ceInline") + inline(3, 0, 1, (0, 0, 4000, 0), 0.25, 400.0)
    return record + struct.pack("<I", 3) + struct.pack("<dB", angle, flag_byte)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "wire-equal.bin": b"\x00" + wire(12, 0, (0, 0, 1000, 0)),
        "wire-different.bin": b"\x00" + wire(12, 0, (0, 0, 1000, 0), (500, -500, 500, 500)),
        "wire-junctions.bin": b"\x00" + wire(12, 0xC, (-5, 9, 40000, 9), (1, 2, 3, 4),
                                             ((101, "3"), (102, "4"))),
        "element-schema1.bin": b"\x01" + element(1, 4, 0, 1, (0, 0, 3000, 0), 0.5, 300.0),
        "element-schema2.bin": b"\x01" + element(2, 4, 0x1, 1, (0, 0, 3000, 0), 0.3, 600.0),
        "inline.bin": b"\x02" + inline(5, 0x1, 2, (0, 0, 0, 3000), 0.5, 200.0),
        "circuit.bin": b"\x03" + circuit(0.0, 0),
        "circuit-turned.bin": b"\x03" + circuit(math.pi / 2, 1),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
