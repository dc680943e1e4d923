#!/usr/bin/env python3
"""Calls libplotvane.so through ctypes, as a Python host would, on the fixtures of
plotvane_fixtures: the stored SVG text by every road, the results of one drawing in memory, and
every text read through its length and freed with plotvaneFreeString.

Drawings without stored SVG are converted and checked against the reviewed goldens: the text
byte for byte (and the same on a second call), no XML declaration, no "textLength", xmllint
parses it, and rsvg-convert renders it like the reviewed PNG (ImageMagick compare, RMSE within
a small tolerance). With PYR_WRITE_GOLDEN set the results replace the goldens. A missing tool
skips (exit 77), except under CI=true, where it fails.

Usage: plotvane_ctypes.py <libplotvane.so> <fixture folder> <golden folder> <scratch folder>
"""
import ctypes
import os
import shutil
import struct
import subprocess
import sys

from golden_image import check_against_reviewed

SKIP = 77
RENDER_WIDTH = "800"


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


def missing(what):
    if os.environ.get("CI") == "true":
        print(f"{what} is missing (required when CI=true)")
        sys.exit(1)
    print(f"skipped: {what} is missing")
    sys.exit(SKIP)


def tools():
    found = {name: shutil.which(name) for name in ("xmllint", "rsvg-convert", "compare")}
    for name, path in found.items():
        if not path:
            missing(name)
    return found


def check_rendering(tool, name, svg_path, golden, scratch):
    """The rendering of the SVG against golden/<name>.png; a list of failures."""
    png = os.path.join(scratch, name + ".png")
    run = subprocess.run([tool["rsvg-convert"], "-b", "white", "-w", RENDER_WIDTH, "-o", png,
                          svg_path], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"{name}: rsvg-convert failed: {run.stderr.strip()}"]
    return check_against_reviewed(tool["compare"], png, os.path.join(golden, name + ".png"),
                                  os.path.join(scratch, name + "_diff.png"), name)


def check_conversion(lib, tool, case, golden, scratch, checked):
    """One conversion against its golden SVG; a list of failures."""
    label, call, name = case
    code, text = answer(lib, call)
    if code != 0 or not text:
        return [f"{label}: got {(code, text)!r:.200}, expected 0 with SVG text"]
    failures = []
    again = answer(lib, call)
    if again != (code, text):
        failures.append(f"{label}: a second call gives another text")
    if text.startswith("<?xml"):
        failures.append(f"{label}: the text starts with an XML declaration")
    if "textLength" in text:
        failures.append(f"{label}: the text holds textLength")
    svg_path = os.path.join(scratch, name + ".svg")
    reviewed = os.path.join(golden, name + ".svg")
    if os.environ.get("PYR_WRITE_GOLDEN") and name not in checked:
        with open(reviewed, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    with open(svg_path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    if not os.path.exists(reviewed):
        return failures + [f"{label}: no golden {reviewed} (PYR_WRITE_GOLDEN=1 writes it)"]
    with open(reviewed, encoding="utf-8", newline="") as f:
        expected = f.read()
    if text != expected:
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b),
                  min(len(text), len(expected)))
        failures.append(f"{label}: differs from {name}.svg at character {at}: "
                        f"{text[max(0, at - 40):at + 40]!r} against "
                        f"{expected[max(0, at - 40):at + 40]!r}")
    if name in checked:
        return failures
    checked.add(name)
    run = subprocess.run([tool["xmllint"], "--noout", svg_path], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{label}: xmllint: {run.stderr.strip()}")
    return failures + check_rendering(tool, name, svg_path, golden, scratch)


def main():
    lib = load(sys.argv[1])
    folder = sys.argv[2]
    golden, scratch = sys.argv[3], sys.argv[4]
    os.makedirs(scratch, exist_ok=True)
    tool = tools()

    def read(name, mode="r"):
        with open(os.path.join(folder, name), mode, encoding=None if "b" in mode else "utf-8") as f:
            return f.read()

    stored = read("stored.svg")
    drawing = read("drawing.block", "rb")
    rect = read("rect.block", "rb")
    scene = read("scene.block", "rb")
    lines = read("lines.block", "rb")
    offsets = read("offsets.block", "rb")
    callouts = read("callouts.block", "rb")
    plans = read("plans.block", "rb")
    markings = read("markings.block", "rb")
    symbol_lines = read("symbollines.block", "rb")
    symbols = read("symbols.block", "rb")
    counter_tops = read("countertops.block", "rb")
    artic = read("artic.block", "rb")
    streets = read("streets.block", "rb")
    junctions = read("junctions.block", "rb")
    surfaces = read("surfaces.block", "rb")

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
    ]
    conversions = [
        ("scene by path", by_path(lib.loadDiagramFromFile, "scene.qtv"), "convert_scene"),
        ("scene from base64", by_text(lib.convertLegacyDiagram, read("scene.b64")),
         "convert_scene"),
        ("scene in memory", single(scene, len(scene)), "convert_scene"),
        ("scene in memory as template", single(scene, len(scene), 1), "convert_scene_template"),
        ("lines in memory", single(lines, len(lines)), "convert_lines"),
        ("lines over offset arcs in memory", single(offsets, len(offsets)), "convert_offsets"),
        ("callouts in memory", single(callouts, len(callouts)), "convert_callouts"),
        ("floor plans in memory", single(plans, len(plans)), "convert_plans"),
        ("road markings in memory", single(markings, len(markings)), "convert_markings"),
        ("symbol lines in memory", single(symbol_lines, len(symbol_lines)),
         "convert_symbollines"),
        ("placed and link symbols in memory", single(symbols, len(symbols)), "convert_symbols"),
        ("counter tops in memory", single(counter_tops, len(counter_tops)), "convert_countertops"),
        ("articulated symbols in memory", single(artic, len(artic)), "convert_artic"),
        ("streets in memory", single(streets, len(streets)), "convert_streets"),
        ("case of streets by path", by_path(lib.loadDiagramFromFile, "streets.qtv"),
         "convert_streets"),
        ("junctions in memory", single(junctions, len(junctions)), "convert_junctions"),
        ("surface junctions in memory", single(surfaces, len(surfaces)), "convert_surfaces"),
        ("symbol drawing", by_path(lib.loadDiagramFromFile, "symbol.qtv"), "convert_symbol"),
        ("diagram template", by_path(lib.convertLegacyDiagramToTemplate, "template.qtv"),
         "convert_template"),
        ("diagram template saved by the program",
         by_path(lib.convertLegacyDiagramToTemplate, "template-saved.qtv"), "convert_template"),
        ("drawing without stored SVG", by_path(lib.loadDiagramFromFile, "plain.qtv"),
         "convert_plain"),
        ("drawing with stored SVG in memory", single(drawing, len(drawing)), "convert_plain"),
    ]
    failures = 0
    for name, call, code, text in cases:
        got = answer(lib, call)
        if got != (code, text):
            failures += 1
            print(f"FAIL {name}: got {got!r:.200}, expected {(code, text)!r:.200}")
    checked = set()
    for case in conversions:
        for failure in check_conversion(lib, tool, case, golden, scratch, checked):
            failures += 1
            print(f"FAIL {failure}")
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
