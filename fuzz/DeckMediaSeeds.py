#!/usr/bin/env python3
"""Writes the seeds of DeckMediaFuzz into fuzz/corpus/DeckMediaFuzz: the heads of the pictures
and videos a deck takes: PNG, baseline and progressive JPEG, GIF, BMP, TIFF in both byte
orders; an MP4 whose movie box holds a video track turned a quarter and a movie header, a
QuickTime file that starts with its movie box, fragments with their header, AVI, ASF and an
MPEG program stream; and the test fixture clip.mp4."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "DeckMediaFuzz")


def box(kind, body):
    return struct.pack(">I", 8 + len(body)) + kind + body


def full(kind, version, body):
    return box(kind, bytes([version, 0, 0, 0]) + body)


def tkhd(width, height, quarter):
    matrix = ([0, 0x10000, 0, -0x10000, 0, 0, 0, 0, 0x40000000] if quarter else
              [0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000])
    body = struct.pack(">IIIII", 0, 0, 1, 0, 5000) + b"\0" * 8 + struct.pack(">hhhh", 0, 0, 0, 0)
    body += b"".join(struct.pack(">i", m) for m in matrix)
    return full(b"tkhd", 0, body + struct.pack(">II", width << 16, height << 16))


def mvhd(timescale, duration):
    return full(b"mvhd", 0, struct.pack(">IIII", 0, 0, timescale, duration) + b"\0" * 80)


def trak(width, height, quarter, handler=b"vide"):
    hdlr = full(b"hdlr", 0, b"\0\0\0\0" + handler + b"\0" * 12 + b"\0")
    return box(b"trak", tkhd(width, height, quarter) + box(b"mdia", hdlr))


def jpeg(marker):
    sof = struct.pack(">BBHBHHB", 0xFF, marker, 11, 8, 480, 640, 1) + b"\x01\x11\x00"
    return b"\xff\xd8\xff\xe0" + struct.pack(">H", 16) + b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0" + sof


def main():
    os.makedirs(OUT, exist_ok=True)
    png = (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" +
           struct.pack(">IIBBBBB", 640, 480, 8, 2, 0, 0, 0) + b"\0\0\0\0")
    mp4 = (box(b"ftyp", b"isom\0\0\x02\0isomiso2mp41") +
           box(b"moov", mvhd(1000, 5000) + trak(0, 0, False, b"soun") + trak(640, 360, True)))
    seeds = {
        "picture.png": png,
        "baseline.jpg": jpeg(0xC0),
        "progressive.jpg": jpeg(0xC2),
        "picture.gif": b"GIF89a" + struct.pack("<HH", 320, 200) + b"\xf7\0\0",
        "picture.bmp": b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) +
                       struct.pack("<IiiHH", 40, 64, -32, 1, 24) + b"\0" * 24,
        "intel.tif": b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", 2) +
                     struct.pack("<HHII", 256, 3, 1, 100) + struct.pack("<HHII", 257, 4, 1, 50) +
                     b"\0\0\0\0",
        "motorola.tif": b"MM\0*" + struct.pack(">I", 8) + struct.pack(">H", 2) +
                        struct.pack(">HHHH", 256, 3, 1, 100) + b"\0\0" +
                        struct.pack(">HHI", 257, 4, 1) + struct.pack(">I", 50) + b"\0\0\0\0",
        "turned.mp4": mp4,
        "movie-first.mov": box(b"moov", mvhd(600, 0) + trak(1920, 1080, False)) +
                           box(b"mvex", full(b"mehd", 0, struct.pack(">I", 1200))),
        "fragments.mp4": box(b"ftyp", b"iso6\0\0\0\0") +
                         box(b"moov", mvhd(1000, 0) + trak(320, 240, False) +
                             box(b"mvex", full(b"mehd", 1, struct.pack(">Q", 7000)))),
        "clip.avi": b"RIFF" + struct.pack("<I", 100) + b"AVI LIST" + b"\0" * 8,
        "clip.wmv": bytes.fromhex("3026B2758E66CF11A6D900AA0062CE6C") + b"\0" * 14,
        "clip.mpg": b"\x00\x00\x01\xba\x44\x00\x04\x00\x04\x01\x01\x89\xc3\xf8",
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)
    shutil.copy(os.path.join(HERE, "..", "tests", "fixtures", "vexslide", "media", "clip.mp4"),
                os.path.join(OUT, "fixture-clip.mp4"))


if __name__ == "__main__":
    main()
