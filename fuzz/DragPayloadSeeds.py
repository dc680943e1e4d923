#!/usr/bin/env python3
"""Writes the symbol-drag seeds of DragPayloadFuzz into fuzz/corpus/DragPayloadFuzz: a selector
byte 0, then a record block (1384 UTF-16LE characters of NUL-terminated fields), whole, short, with
bytes after it, with an unterminated field and with a lone surrogate. The command-format seeds
beside them (selector 1, command-*.bin) are payloads command_format::WriteDrawing wrote."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DragPayloadFuzz")

CHARS = 1384
# (offset, length) in characters of cmd, subCmd, dragCursor, s1, s2, symbSetPath, layerName.
FIELDS = [(0, 292), (292, 32), (324, 32), (356, 512), (868, 128), (996, 260), (1256, 128)]


def units(text):
    """The UTF-16 code units of the text (surrogate pairs for characters past the basic plane)."""
    return list(struct.unpack("<%dH" % (len(text.encode("utf-16-le")) // 2),
                              text.encode("utf-16-le")))


def block(texts=(), raw=None):
    """A record block with the texts in the fields in order; raw puts (offset, units) as given."""
    cells = [0] * CHARS
    for (at, _), text in zip(FIELDS, texts):
        for i, unit in enumerate(units(text)):
            cells[at + i] = unit
    for at, values in raw or []:
        for i, unit in enumerate(values):
            cells[at + i] = unit
    return struct.pack("<%dH" % CHARS, *cells)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(b"\0" + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    typical = block(["DROPSYMBOL", "PLACE", "CAMERA", "Hydrant \U0001F692", "Fire",
                     "/opt/symbols/Fire.kvds", "Symbols"])
    write("record-typical.bin", typical)
    write("record-system-cursor.bin", block(["DROP", "", "SYSTEM:32512"]) + b"\x3d\xd8tail")
    write("record-short.bin", typical[:-1])
    write("record-unterminated.bin", block(raw=[(292, [0x41] * 32)]))
    write("record-lone-surrogate.bin", block(raw=[(1256, [0x4C, 0xD83D, 0x78])]))


if __name__ == "__main__":
    main()
