#!/usr/bin/env python3
"""Writes the seeds of DxfReaderFuzz into fuzz/corpus/DxfReaderFuzz: small ASCII DXF files with
a header of point settings, layers, blocks and inserts (nested three deep), and one entity of
each kind read (points, texts, lines, arcs, circles, ellipses, polylines with vertices,
lightweight polylines), plus a file of huge coordinates and a file that is no DXF."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DxfReaderFuzz")


def dxf(pairs):
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def section(name, body):
    return [(0, "SECTION"), (2, name)] + body + [(0, "ENDSEC")]


HEADER = section("HEADER", [(9, "$ACADVER"), (1, "AC1009"), (9, "$PDMODE"), (70, 3),
                            (9, "$PDSIZE"), (40, 0), (9, "$EXTMIN"), (10, 0), (20, 0),
                            (9, "$EXTMAX"), (10, 100), (20, 50)])
TABLES = section("TABLES", [(0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "WALLS"), (62, 1),
                            (6, "CONTINUOUS"), (0, "LAYER"), (2, "DOORS"), (0, "ENDTAB")])
BLOCKS = section("BLOCKS", [
    (0, "BLOCK"), (2, "B0"), (8, "WALLS"), (10, 5), (20, 5),
    (0, "LINE"), (62, 3), (10, 5), (20, 5), (11, 6), (21, 5), (0, "ENDBLK"),
    (0, "BLOCK"), (2, "B1"), (0, "INSERT"), (2, "B0"), (10, 1), (20, 1), (41, 2), (50, 30),
    (0, "INSERT"), (2, "B0"), (10, 2), (20, 2), (0, "ENDBLK"),
    (0, "BLOCK"), (2, "B2"), (0, "INSERT"), (2, "B1"), (0, "INSERT"), (2, "B1"), (10, 9),
    (0, "ENDBLK")])
ENTITIES = section("ENTITIES", [
    (0, "POINT"), (10, 1), (20, 2),
    (0, "TEXT"), (8, "DOORS"), (1, "Front door"), (10, 3), (20, 4), (40, 1.5), (50, 0),
    (11, 6), (21, 7),
    (0, "LINE"), (8, "WALLS"), (10, 0), (20, 0), (11, 10), (21, 0),
    (0, "ARC"), (10, 5), (20, 5), (40, 2), (50, 0), (51, 359),
    (0, "CIRCLE"), (62, 5), (10, 8), (20, 8), (40, 1),
    (0, "ELLIPSE"), (10, 0), (20, 0), (11, 3), (21, 1), (40, 0.5),
    (0, "POLYLINE"), (66, 1), (70, 1), (40, 0.1), (0, "VERTEX"), (10, 0), (20, 0),
    (0, "VERTEX"), (10, 4), (20, 0), (0, "VERTEX"), (70, 16), (10, 9), (20, 9),
    (0, "VERTEX"), (10, 4), (20, 4), (0, "SEQEND"),
    (0, "LWPOLYLINE"), (90, 3), (70, 0), (43, 0.2), (10, 0), (20, 1), (10, 2), (20, 3),
    (10, 4), (20, 1),
    (0, "INSERT"), (2, "B2"), (10, 20), (20, 20)])


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "full.dxf": dxf(HEADER + TABLES + BLOCKS + ENTITIES + [(0, "EOF")]),
        "entities.dxf": dxf(ENTITIES + [(0, "EOF")]),
        "header-only.dxf": dxf(HEADER + [(0, "EOF")]),
        "huge.dxf": dxf(section("ENTITIES", [(0, "LINE"), (10, "1e300"), (20, "-1e300"),
                                             (11, "nan"), (21, "inf")]) + [(0, "EOF")]),
        "utf8.dxf": dxf(section("HEADER", [(9, "$ACADVER"), (1, "AC1027")]) +
                        section("ENTITIES", [(0, "TEXT"), (1, "Caf\u00e9"), (40, 1)])),
        "not-dxf.txt": "hello\nworld\n",
    }
    for name, text in seeds.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\r\n") as out:
            out.write(text)


if __name__ == "__main__":
    main()
