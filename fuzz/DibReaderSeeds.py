#!/usr/bin/env python3
"""Writes the seed bitmaps of DibReaderFuzz into fuzz/corpus/DibReaderFuzz: tiny uncompressed
BMP files of 1, 4, 8, 16, 24 and 32 bits, a top-down one and one with the 12-byte core header."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DibReaderFuzz")


def rows(width, height, bits, pixel_bytes):
    stride = (width * bits + 31) // 32 * 4
    data = b""
    for row in range(height):
        line = pixel_bytes(row)
        data += line + b"\0" * (stride - len(line))
    return data


def info_bmp(width, height, bits, table, pixels, colors_used=0):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                         colors_used, 0)
    dib = header + table + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + len(table)) + dib


def core_bmp(width, height, bits, table, pixels):
    dib = struct.pack("<IHHHH", 12, width, height, 1, bits) + table + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 12 + len(table)) + dib


def grey_table(count):
    return b"".join(bytes((i * 255 // max(count - 1, 1),) * 3 + (0,)) for i in range(count))


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "1bit.bmp": info_bmp(3, 2, 1, grey_table(2),
                             rows(3, 2, 1, lambda r: bytes((0xA0 if r else 0x40,)))),
        "4bit.bmp": info_bmp(2, 2, 4, grey_table(16), rows(2, 2, 4, lambda r: bytes((0x1F - r,)))),
        "8bit.bmp": info_bmp(2, 2, 8, grey_table(4), rows(2, 2, 8, lambda r: bytes((r, 3 - r))), 4),
        "16bit.bmp": info_bmp(2, 1, 16, b"", rows(2, 1, 16, lambda r: b"\x00\x7c\x1f\x00")),
        "24bit.bmp": info_bmp(2, 2, 24, b"", rows(2, 2, 24, lambda r: bytes((r, 50, 200, 9, 8, 7)))),
        "32bit.bmp": info_bmp(2, 2, 32, b"", rows(2, 2, 32, lambda r: bytes((1, 2, 3, 0, 4, 5, 6, 0)))),
        "24bit-topdown.bmp": info_bmp(1, -2, 24, b"", rows(1, 2, 24, lambda r: bytes((r, r, r)))),
        "core-8bit.bmp": core_bmp(2, 1, 8, bytes(range(255)) * 3 + b"\0\0\0",
                                  rows(2, 1, 8, lambda r: b"\x01\xfe")),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
