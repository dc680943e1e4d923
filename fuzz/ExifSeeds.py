#!/usr/bin/env python3
"""Writes the seeds of ExifFuzz into fuzz/corpus/ExifFuzz: JPEG files whose APP1 block holds a
TIFF header (both byte orders), the main directory with the pixel size, a GPS directory with
latitude, longitude, altitude, time and direction, and a thumbnail; a bare EXIF block, and one
with a GPS directory pointer past the end."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ExifFuzz")

ASCII, SHORT, LONG, RATIONAL, BYTE = 2, 3, 4, 5, 1
SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8}


def value_bytes(order, kind, values):
    if kind == ASCII:
        return values.encode("ascii") + b"\0"
    if kind == RATIONAL:
        return b"".join(struct.pack(order + "II", n, d) for n, d in values)
    code = {BYTE: "B", SHORT: "H", LONG: "I"}[kind]
    return b"".join(struct.pack(order + code, v) for v in values)


def directory(order, entries, offset, next_offset=0):
    """One IFD at the offset: its entries, then the values that do not fit in four bytes."""
    head = struct.pack(order + "H", len(entries))
    extra = b""
    extra_at = offset + 2 + 12 * len(entries) + 4
    body = b""
    for tag, kind, values in sorted(entries, key=lambda e: e[0]):
        data = value_bytes(order, kind, values)
        count = len(data) // SIZES[kind]
        if len(data) <= 4:
            field = data + b"\0" * (4 - len(data))
        else:
            field = struct.pack(order + "I", extra_at + len(extra))
            extra += data + (b"\0" if len(data) % 2 else b"")
        body += struct.pack(order + "HHI", tag, kind, count) + field
    return head + body + struct.pack(order + "I", next_offset) + extra


def exif_block(order, gps_pointer_past_end=False, thumbnail=b""):
    mark = b"II" if order == "<" else b"MM"
    tiff = mark + struct.pack(order + "HI", 42, 8)
    gps_entries = [
        (0, BYTE, [2, 2, 0, 0]),
        (1, ASCII, "N"),
        (2, RATIONAL, [(47, 1), (3625, 100), (0, 1)]),
        (3, ASCII, "W"),
        (4, RATIONAL, [(122, 1), (1930, 100), (0, 1)]),
        (5, BYTE, [0]),
        (6, RATIONAL, [(5612, 100)]),
        (7, RATIONAL, [(10, 1), (30, 1), (15, 1)]),
        (16, ASCII, "T"),
        (17, RATIONAL, [(27150, 100)]),
    ]
    # Main directory: pixel size, a text, the GPS pointer; the first fits its values before GPS.
    main_len = 2 + 12 * 5 + 4 + 6
    gps_at = 8 + main_len
    gps = directory(order, gps_entries, gps_at)
    thumb_dir_at = gps_at + len(gps)
    main = directory(order, [
        (0x010F, ASCII, "Cam"),
        (0x0110, ASCII, "Model"),
        (0xA002, LONG, [640]),
        (0xA003, LONG, [480]),
        (0x8825, LONG, [0xFFFF if gps_pointer_past_end else gps_at]),
    ], 8, thumb_dir_at if thumbnail else 0)
    assert len(main) == main_len, len(main)
    block = tiff + main + gps
    if thumbnail:
        thumb_at = thumb_dir_at + 2 + 12 * 2 + 4
        block += directory(order, [(0x0201, LONG, [thumb_at]), (0x0202, LONG, [len(thumbnail)])],
                           thumb_dir_at) + thumbnail
    return b"Exif\0\0" + block


def jpeg(block):
    return b"\xff\xd8\xff\xe1" + struct.pack(">H", len(block) + 2) + block + b"\xff\xd9"


def main():
    os.makedirs(OUT, exist_ok=True)
    tiny = b"\xff\xd8\xff\xd9"
    seeds = {
        "gps-intel.jpg": jpeg(exif_block("<")),
        "gps-motorola.jpg": jpeg(exif_block(">")),
        "thumbnail.jpg": jpeg(exif_block("<", thumbnail=tiny)),
        "gps-past-end.jpg": jpeg(exif_block("<", gps_pointer_past_end=True)),
        "bare-block.exif": exif_block(">"),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
