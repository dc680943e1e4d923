#!/usr/bin/env python3
"""Writes the seeds of FormItemFuzz into fuzz/corpus/FormItemFuzz: members records (selector byte
1) of one form item each, for every item class in every schema it reads, the records the form
item tests load; and two as compressed collection records (selector byte 0)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FormItemFuzz")


def text16(text):
    units = text.encode("utf-16-le")
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + units


def new_class(name, schema=1):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii")


def flags(word):
    return struct.pack("<BI", 1, word) if word else b"\0"


def text_node(text):
    node = new_class("ksText") + struct.pack("<BB", 4, 2)
    node += struct.pack("<5i8B", 240, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0)
    node += struct.pack("<32H", *([ord(c) for c in "Arial"] + [0] * 27))
    node += text16(text) + struct.pack("<I", 0)
    node += struct.pack("<BihB", 1, 0, 0, 0) + struct.pack("<BihB", 1, -1, 0, 0)
    node += struct.pack("<BBhB", 1, 1, 3, 2)
    return node + struct.pack("<BBB", 2, 0x10, 0) + text16("")


def item_part(schema=5, item_flags=0, props=((17, "Field"), (1114, "0")), text=None, name=""):
    """The form item part: its schema byte and flag word, the wrapper, the shape, the figure."""
    record = struct.pack("<B", schema)
    if schema >= 4:
        record += flags(item_flags)
    record += struct.pack("<BI", 3, 0) + struct.pack("<Bi", 5, 7) + b"\0"
    record += struct.pack("<H", len(props))
    for prop_id, value in props:
        record += struct.pack("<H", prop_id) + text16(value)
    record += struct.pack("<BHBBB", 2, 0, 2, 0, 0) + text16("")
    record += (text_node(text) if text is not None else b"") + struct.pack("<H", 0)
    record += new_class("cfRect") + struct.pack("<BBhhiid", 1, 1, 100, 200, 400, 300, 0.0)
    if schema == 2:
        record += text16(name)
    return record


def members(item):
    return struct.pack("<BH", 1, 1) + item + struct.pack("<I", 7)


def write(name, data, selector=1):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(bytes([selector]) + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    old = ((1101, " \\\\Case\\Vehicle "), (1103, "  Sum(a,b)"), (63, "Tables\\Colors"), (55, "x"))
    for schema in (2, 3, 4, 5):
        part = item_part(schema, 0x4004, old, name="Speed")
        write("formItem-%d.bin" % schema, members(new_class("formItem") + part))
    seeds = {
        "fiText-1": (1, item_part(text="Hello")),
        "fiText-2": (2, item_part(text="Kept")),
        "fiRichText-1": (1, item_part(text="{\\rtf1 x}")),
        "fiEvidLink-1": (1, item_part()),
        "fiBtn-1": (1, item_part()),
        "fiHighlightRgn-1": (1, item_part()),
        "fiCombo-2": (2, item_part() + text16("A1") + text16("Red")),
        "fiCombo-3": (3, item_part()),
        "fiCBox-1": (1, item_part() + b"\1" + text16("Yes")),
        "fiCBox-2": (2, item_part(item_flags=1)),
        "fiLtSeq-1": (1, item_part() + struct.pack("<HI3HB", 0xFFFF, 3, 1, 0x302, 0x503, 1)),
        "fiLtSeq-2": (2, item_part() + struct.pack("<H2HBB", 2, 3, 0x100, 2, 3)),
        "fiDrView-1": (1, item_part(text="Scene 2") + struct.pack("<i", -5) + text16("old")),
        "fiDrView-3": (3, item_part(text="Caption")),
        "fiFormRow-1": (1, item_part()),
        "fiFormRow-2": (2, struct.pack("<BI", 1, 2) + item_part()),
        "fiFormRow-3": (3, struct.pack("<BI", 1, 0xA) + item_part()),
    }
    for name, (schema, body) in seeds.items():
        cls = name.split("-")[0]
        write(name + ".bin", members(new_class(cls) + struct.pack("<B", schema) + body))
    # The same members as a layer holds them: a compressed collection record.
    for name in ("fiText-1", "fiFormRow-2"):
        schema, body = seeds[name]
        raw = members(new_class(name.split("-")[0]) + struct.pack("<B", schema) + body)[1:]
        packed = zlib.compress(raw)
        write(name + "-compressed.bin", struct.pack("<BII", 2, len(raw), len(packed)) + packed, 0)


if __name__ == "__main__":
    main()
