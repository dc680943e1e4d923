#!/usr/bin/env python3
"""Calls libplotvane.so through ctypes, as a Python host would, on the fixtures of
plotvane_fixtures: the stored SVG text by every road, the results of one drawing in memory, and
every text read through its length and freed with plotvaneFreeString.

Usage: plotvane_ctypes.py <libplotvane.so> <fixture folder>
"""
import ctypes
import os
import struct
import sys


class Block(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("size", ctypes.c_size_t)]


def load(path):
    lib = ctypes.CDLL(path)
    text_out = ctypes.POINTER(ctypes.c_void_p)
    for name in ("convertLegacyDiagram", "convertLegacyDiagramToTemplate", "loadDiagramFromFile",
                 "loadDravelinFromFile", "loadDravelinFromString"):
        fn = getattr(lib, name)
        fn.argtypes = [ctypes.c_char_p, text_out]
        fn.restype = ctypes.c_int32
    lib.initializePlotvane.argtypes = [text_out]
    lib.initializePlotvane.restype = ctypes.c_int32
    lib.convertSingleDiagram.argtypes = [ctypes.POINTER(Block), text_out, ctypes.c_int32]
    lib.convertSingleDiagram.restype = ctypes.c_int32
    lib.plotvaneFreeString.argtypes = [ctypes.c_void_p]
    lib.plotvaneFreeString.restype = None
    lib.finalizePlotvane.argtypes = []
    lib.finalizePlotvane.restype = None
    return lib


def utf16(text):
    return text.encode("utf-16-le") + b"\0\0"


def answer(lib, call):
    """(code, text or None): the text read through its length prefix, then freed."""
    out = ctypes.c_void_p(None)
    code = call(ctypes.byref(out))
    if not out.value:
        return code, None
    (length,) = struct.unpack("<I", ctypes.string_at(out.value - 4, 4))
    raw = ctypes.string_at(out.value, length + 2)
    lib.plotvaneFreeString(out.value)
    if raw[-2:] != b"\0\0":
        return -2, None
    return code, raw[:-2].decode("utf-16-le")


def main():
    lib = load(sys.argv[1])
    folder = sys.argv[2]

    def read(name, mode="r"):
        with open(os.path.join(folder, name), mode, encoding=None if "b" in mode else "utf-8") as f:
            return f.read()

    stored = read("stored.svg")
    drawing = read("drawing.block", "rb")
    rect = read("rect.block", "rb")
    not_converted = "The conversion of drawings without stored SVG text is not available yet."

    def by_path(fn, name):
        return lambda out: fn(utf16(os.path.join(folder, name)), out)

    def by_text(fn, text):
        return lambda out: fn(utf16(text), out)

    def single(data, size, is_template=0):
        def call(out):
            if data is None:
                return lib.convertSingleDiagram(None, out, is_template)
            buffer = ctypes.create_string_buffer(data, len(data))
            block = Block(ctypes.cast(buffer, ctypes.c_void_p), size)
            return lib.convertSingleDiagram(ctypes.byref(block), out, is_template)
        return call

    cases = [
        ("initialize", lib.initializePlotvane, 0, ""),
        ("initialize again", lib.initializePlotvane, 0, ""),
        ("case by path", by_path(lib.loadDiagramFromFile, "case.qtv"), 0, stored),
        ("case named .txt", by_path(lib.loadDiagramFromFile, "case.txt"), 0, stored),
        ("case as template", by_path(lib.convertLegacyDiagramToTemplate, "case.svg"), 0, stored),
        ("base64", by_text(lib.convertLegacyDiagram, read("case.b64")), 0, stored),
        ("base64 folded", by_text(lib.convertLegacyDiagram, read("case-folded.b64")), 0, stored),
        ("data URI", by_text(lib.convertLegacyDiagram, read("case-uri.txt")), 0, stored),
        ("letter pairs", by_text(lib.convertLegacyDiagram, read("archive.pairs")), 0, stored),
        ("single-file archive", by_path(lib.loadDiagramFromFile, "archive.pvd"), 0, stored),
        ("SVG file", by_path(lib.loadDiagramFromFile, "drawing.svg"), 0, read("drawing.svg")),
        ("no drawing", by_text(lib.convertLegacyDiagram, read("empty.b64")), 0, ""),
        ("null block", single(None, 0), 2, "Diagram deserialization failed"),
        ("shape that is no drawing", single(rect, len(rect)), 2, "Diagram deserialization failed"),
        ("truncated drawing", single(drawing, len(drawing) // 2), 2,
         "Diagram deserialization schema error"),
        ("drawing", single(drawing, len(drawing)), 1, not_converted),
        ("drawing as template", single(drawing, len(drawing), 1), 1, not_converted),
    ]
    failures = 0
    for name, call, code, text in cases:
        got = answer(lib, call)
        if got != (code, text):
            failures += 1
            print(f"FAIL {name}: got {got!r:.200}, expected {(code, text)!r:.200}")
    code, text = answer(lib, by_text(lib.convertLegacyDiagram, ""))
    if code != 2 or not text:
        failures += 1
        print(f"FAIL empty text: got {(code, text)!r}, expected 2 with a message")
    lib.plotvaneFreeString(None)
    lib.finalizePlotvane()
    if failures == 0:
        print("every case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
