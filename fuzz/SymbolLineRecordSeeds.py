#!/usr/bin/env python3
"""Writes the seeds of SymbolLineRecordFuzz into fuzz/corpus/SymbolLineRecordFuzz: symbol lines
along a segment with each kind of member (figure repeaters of a segment and of a rectangle at
every spacing mode, a shape repeater of a short line, shadow lines), fill-edge members on both
sides, and a line without members."""
import os
import struct

import archive_seeds
from archive_seeds import point, text16

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "SymbolLineRecordFuzz")
FILL_EDGE = 0x2000000


class Record(archive_seeds.Record):
    """A symbol line's record, piece by piece."""

    def shape(self, ident, flags=0, weight=0):
        # Shape schema 5, the flag word when set, no properties, a style head.
        head = struct.pack("<Bi", 5, ident)
        head += struct.pack("<BI", 1, flags) if flags else b"\0"
        style = struct.pack("<BHBBB", 2, weight, 2, 1 if weight else 0, 0) + text16("") + b"\0\0"
        return self.add(head + b"\0\0" + style)

    def segment(self, x1, y1, x2, y2):
        return self.obj("olLn").add(b"\x01" + point(x1, y1) + point(x2, y2))

    def linear(self, ident, flags, x1, y1, x2, y2, weight=0):
        # Schema 5, no flag word, the shape, the outline, middle text, no dimension, no head.
        self.add(b"\x05\x00").shape(ident, flags, weight).segment(x1, y1, x2, y2)
        return self.add(b"\x01\x00" + b"\x01\x00")

    def conn(self, offset, lateral):
        return self.add(struct.pack("<Bii", 1, offset, lateral))

    def figures(self, ident, flags, lateral, spacing, rect=False):
        self.obj("kMultiFigWrap").add(b"\x01").shape(ident, flags).conn(0, lateral)
        if rect:
            # A rectangle 40 by 80: schema 1, centre, width, height, rotation.
            self.obj("cfRect").add(b"\x01" + point(0, 0) + struct.pack("<iid", 40, 80, 0.0))
        else:
            self.segment(0, 0, 400, 0)
        return self.add(struct.pack("<i", spacing))

    def shapes(self, ident, lateral, spacing):
        self.obj("kMultiShapeWrap").add(b"\x01").shape(ident).conn(500, lateral)
        self.obj("kLnWrap").linear(0, 0, 0, -50, 0, 50)
        return self.add(struct.pack("<i", spacing))

    def shadow(self, ident, flags, lateral, length, weight=0):
        self.obj("kLnShadow").add(b"\x01").linear(ident, flags, 0, lateral, length, lateral, weight)
        return self.conn(0, lateral)


def symbol_line(members, length=3000, weight=0):
    """The line's own record (no class tag): version 1, the linear part, the members."""
    record = Record().add(b"\x01").linear(31, 0, 0, 0, length, 0, weight)
    record.add(b"\x01" + struct.pack("<H", len(members)))
    for index, member in enumerate(members, start=1):
        kind, args = member[0], member[1:]
        getattr(record, kind)(index, *args)
    return record.add(struct.pack("<I", len(members))).data


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "empty.bin": symbol_line([]),
        "posts.bin": symbol_line([("figures", 0, 0, 1000, True)]),
        "ends.bin": symbol_line([("figures", 0, 40, -1, True)]),
        "far-end.bin": symbol_line([("figures", 0, -40, -2, True)]),
        "once.bin": symbol_line([("figures", 0, 0, 0, True)]),
        "marks.bin": symbol_line([("shapes", -120, 0)]),
        "repeated-marks.bin": symbol_line([("shapes", 60, 700)]),
        "rail.bin": symbol_line([("shadow", 0, 30, 3000, 10)]),
        "fence.bin": symbol_line([("figures", FILL_EDGE, 60, 1000), ("shapes", -120, 0),
                                  ("shadow", FILL_EDGE, -60, 3000)], weight=8),
        "guard-rail.bin": symbol_line([("shadow", FILL_EDGE, 40, 2000), ("shadow", FILL_EDGE,
                                                                          -40, 2000),
                                       ("figures", 0, 0, 500, True)], length=2000),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
