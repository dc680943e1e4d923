#!/usr/bin/env python3
"""Writes the door kinds' seeds of DoorRecordFuzz into fuzz/corpus/DoorRecordFuzz: a French door
open to one side, a garage door with its overhead outline, a sliding door with panel 2 slid, and
the pocket door's own record with its side byte (schema 3, left and right) and without it
(schema 1). The plain door's seeds come from DoorRecordSeeds.py. kind-far-line.bin beside them is
an input the target once failed on (a line copy far out, whose middle overflowed in the kinds'
rectangles), kept as found."""
import os
import struct

from DoorRecordSeeds import OUT, door, element


def pocket(schema, side, pos1=0, pos2=0, thickness=127, depth=0, overhead=1, flags=0):
    record = bytes([schema]) + element(2, (0, 0, 4000, 0), 0.25, 900.0)
    record += struct.pack("<IB", flags, 6)
    if schema >= 2:
        record += bytes([side]) + struct.pack("<iii", pos1, pos2, thickness)
    if schema >= 3:
        record += struct.pack("<ii", depth, overhead)
    return record


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "french.bin": door(3, 3, 45, -45, 127),
        "garage.bin": door(3, 4, 0, 0, 127, 5320, 1),
        "sliding.bin": door(3, 5, 0, -60, 40),
        "pocket-left.bin": pocket(3, 1, 70, 0),
        "pocket-right.bin": pocket(3, 2, 0, -100, 40, flags=3),
        "pocket-schema1.bin": pocket(1, 0),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
