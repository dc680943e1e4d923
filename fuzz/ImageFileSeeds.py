#!/usr/bin/env python3
"""Writes the seeds of ImageFileFuzz into fuzz/corpus/ImageFileFuzz: small pictures of every
family the image object reads (PNG, GIF, JPEG, BMP, TIFF, PCX, TGA, PSD, WBMP, made by
GraphicsMagick's gm from one 24-bit picture), and headers that claim more pixels than the decode
budget allows (PNG, JPEG, BMP)."""
import os
import struct
import subprocess
import tempfile
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ImageFileFuzz")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, rows=None):
    data = rows if rows is not None else zlib.compress(b"".join(
        b"\0" + bytes(c for x in range(width) for c in (x * 40 % 256, y * 60 % 256, 128))
        for y in range(height)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0,
                                                              0)) +
            chunk(b"IDAT", data) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {"small.png": png(6, 4)}
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "source.png")
        with open(source, "wb") as out:
            out.write(seeds["small.png"])
        for name in ["small.gif", "small.jpg", "small.bmp", "small.tif", "small.pcx", "small.tga",
                     "small.psd", "small.wbmp"]:
            target = os.path.join(scratch, name)
            subprocess.run(["gm", "convert", source, target], check=True)
            with open(target, "rb") as made:
                seeds[name] = made.read()
    seeds["over-budget.png"] = png(100000, 100000, zlib.compress(b"\0" * 64))
    sof = struct.pack(">BBHBHHB", 0xFF, 0xC0, 11, 8, 60000, 60000, 1) + b"\x01\x11\x00"
    seeds["over-budget.jpg"] = b"\xff\xd8" + sof + b"\xff\xd9"
    seeds["over-budget.bmp"] = (b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) +
                                struct.pack("<IiiHHIIiiII", 40, 40000, 40000, 1, 24, 0, 0, 0, 0, 0,
                                            0))
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
