#!/usr/bin/env python3
"""Writes the vector icons of the ribbon and of dialog buttons into
resources/en-US/icons/<id & 0xFFFF>.svg.

Every icon is a flat 32 x 32 glyph drawn from a few shapes in one palette; the disabled icon of
a pair is the same glyph in greys. Run from anywhere:
    scripts/make_ribbon_icons.py [--check]
--check writes nothing and fails when a file differs from what the tables give.
"""

import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ICONS = ROOT / "resources" / "en-US" / "icons"

# Colour roles: ink (outlines), fill (light areas), accent, warn (remove, delete), good (add,
# confirm), mark (paper highlights, road markings), paper (white areas).
NORMAL = {"i": "#34495e", "f": "#d8e6f3", "a": "#2d7dd2", "w": "#d64541",
          "g": "#2e9e5b", "y": "#f0b429", "p": "#ffffff"}
DISABLED = {"i": "#8c8c8c", "f": "#ececec", "a": "#a9a9a9", "w": "#9f9f9f",
            "g": "#a4a4a4", "y": "#cdcdcd", "p": "#f8f8f8"}

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'


def num(v):
    text = f"{v:.1f}"
    return text[:-2] if text.endswith(".0") else text


def points(pts):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)


def turned(pts, degrees, cx=16, cy=16):
    """The points turned clockwise on the screen about (cx, cy)."""
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def star(n, outer, inner, cx=16, cy=16, start=-90):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(start + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mirrored(*parts):
    return '<g transform="matrix(-1 0 0 1 32 0)">' + "".join(parts) + "</g>"


def swapped(*parts):
    """The parts reflected over the main diagonal (x and y exchanged)."""
    return '<g transform="matrix(0 1 1 0 0 0)">' + "".join(parts) + "</g>"


def scaled(factor, dx, dy, *parts):
    return (f'<g transform="matrix({num(factor)} 0 0 {num(factor)} {num(dx)} {num(dy)})">'
            + "".join(parts) + "</g>")


# ---- Shapes (palette roles in braces) ----

PAGE = ('<path d="M7 3h12l6 6v20H7z" fill="{p}" stroke="{i}" stroke-width="2" '
        'stroke-linejoin="round"/><path d="M19 3v6h6" fill="none" stroke="{i}" stroke-width="2"/>')
PAGE_LINES = '<path d="M11 14h10M11 18h10M11 22h7" stroke="{a}" stroke-width="2"/>'
TEMPLATE = ('<path d="M7 3h12l6 6v20H7z" fill="{p}" stroke="{i}" stroke-width="2" '
            'stroke-dasharray="3 2"/>')
FOLDER_OPEN = ('<path d="M3 27V6h8l3 3h12v6" fill="{y}" stroke="{i}" stroke-width="2" '
               'stroke-linejoin="round"/><path d="M3 27l5-12h22l-5 12z" fill="{y}" '
               'stroke="{i}" stroke-width="2" stroke-linejoin="round"/>')
FLOPPY = ('<path d="M4 4h20l4 4v20H4z" fill="{a}" stroke="{i}" stroke-width="2" '
          'stroke-linejoin="round"/><rect x="9" y="5" width="12" height="7" fill="{p}"/>'
          '<rect x="8" y="17" width="16" height="10" fill="{p}"/>')
PRINTER = ('<rect x="9" y="3" width="14" height="9" fill="{p}" stroke="{i}" stroke-width="2"/>'
           '<rect x="3" y="11" width="26" height="12" rx="2" fill="{a}" stroke="{i}" '
           'stroke-width="2"/><rect x="9" y="19" width="14" height="10" fill="{p}" stroke="{i}" '
           'stroke-width="2"/>')
MAGNIFIER = ('<circle cx="13" cy="13" r="9" fill="{p}" stroke="{i}" stroke-width="3"/>'
             '<path d="M20 20l8 8" stroke="{i}" stroke-width="4" stroke-linecap="round"/>')
MAG_PLUS = '<path d="M8 13h10M13 8v10" stroke="{a}" stroke-width="3"/>'
MAG_MINUS = '<path d="M8 13h10" stroke="{a}" stroke-width="3"/>'
MAG_FIT = ('<path d="M8 11V8h3M15 8h3v3M18 15v3h-3M11 18H8v-3" fill="none" stroke="{a}" '
           'stroke-width="2"/>')
MAG_WIDTH = ('<path d="M7 13h12M10 10l-3 3 3 3M16 10l3 3-3 3" fill="none" stroke="{a}" '
             'stroke-width="2"/>')
SMALL_MAGNIFIER = ('<circle cx="21" cy="21" r="5" fill="{p}" stroke="{i}" stroke-width="2.5"/>'
                   '<path d="M25 25l4 4" stroke="{i}" stroke-width="3" stroke-linecap="round"/>')
LASSO = ('<ellipse cx="13" cy="12" rx="10" ry="8" fill="{f}" stroke="{a}" stroke-width="2" '
         'stroke-dasharray="3 2"/>')
GRID = ('<rect x="4" y="4" width="24" height="24" fill="{f}" stroke="{i}" stroke-width="2"/>'
        '<path d="M12 4v24M20 4v24M4 12h24M4 20h24" stroke="{a}" stroke-width="1.5"/>')
UNDO = ('<path d="M10 12h11a7 7 0 0 1 0 14h-9" fill="none" stroke="{i}" stroke-width="3" '
        'stroke-linecap="round"/><path d="M3 12l8-7v14z" fill="{a}"/>')
DASHED_FRAME = ('<rect x="4" y="6" width="24" height="20" fill="{f}" stroke="{i}" '
                'stroke-width="2" stroke-dasharray="4 2"/>')
CORNER_HANDLES = ('<path d="M2 4h4v4H2zM26 4h4v4h-4zM2 24h4v4H2zM26 24h4v4h-4z" fill="{a}"/>')
TWO_SHAPES = ('<circle cx="12" cy="14" r="4" fill="{a}"/>'
              '<rect x="16" y="15" width="8" height="7" fill="{a}"/>')
SCISSORS = ('<circle cx="9" cy="24" r="4" fill="none" stroke="{i}" stroke-width="2.5"/>'
            '<circle cx="23" cy="24" r="4" fill="none" stroke="{i}" stroke-width="2.5"/>'
            '<path d="M11 21L22 3M21 21L10 3" stroke="{a}" stroke-width="2.5" '
            'stroke-linecap="round"/>')
TWO_PAGES = ('<rect x="4" y="3" width="15" height="19" fill="{p}" stroke="{i}" stroke-width="2"/>'
             '<rect x="13" y="10" width="15" height="19" fill="{f}" stroke="{a}" '
             'stroke-width="2"/>')
CLIPBOARD = ('<rect x="5" y="5" width="22" height="24" rx="2" fill="{y}" stroke="{i}" '
             'stroke-width="2"/><rect x="11" y="2" width="10" height="6" rx="1" fill="{p}" '
             'stroke="{i}" stroke-width="2"/>')
CLIP_SHEET = '<rect x="13" y="13" width="14" height="17" fill="{p}" stroke="{a}" stroke-width="2"/>'
CLIP_PICTURE = ('<rect x="10" y="12" width="13" height="12" fill="{p}" stroke="{i}" '
                'stroke-width="1.5"/><path d="M11 23l4-5 3 3 2-2 3 4z" fill="{g}"/>')
PICTURE = ('<rect x="3" y="5" width="26" height="22" rx="2" fill="{f}" stroke="{i}" '
           'stroke-width="2"/><path d="M5 25l8-9 5 5 4-4 6 8z" fill="{g}"/>'
           '<circle cx="22" cy="11" r="3" fill="{y}"/>')


def road(d, outer=12, inner=8):
    return (f'<path d="{d}" fill="none" stroke="{{i}}" stroke-width="{outer}"/>'
            f'<path d="{d}" fill="none" stroke="{{f}}" stroke-width="{inner}"/>'
            f'<path d="{d}" fill="none" stroke="{{y}}" stroke-width="1.5" '
            'stroke-dasharray="3 2"/>')


ROAD_STRAIGHT = road("M1 16h30")
ROAD_CURVED = road("M6 31C6 15 15 6 31 6")
ROAD_CLOSED = road("M10 6h12a4 4 0 0 1 4 4v12a4 4 0 0 1-4 4H10a4 4 0 0 1-4-4V10a4 4 0 0 1 4-4z",
                   8, 5)
ROUNDABOUT = road("M16 6a10 10 0 1 1 0 20a10 10 0 1 1 0-20z", 9, 6) + \
    '<circle cx="16" cy="16" r="4" fill="{g}"/>'
CROSSWALK = ('<rect x="1" y="7" width="30" height="18" fill="{f}" stroke="{i}" stroke-width="2"/>'
             '<path d="M7 9v14M12 9v14M17 9v14M22 9v14M27 9v14" stroke="{i}" stroke-width="3"/>')
PARKING = ('<path d="M3 5v17h26V5M11.7 5v17M20.3 5v17" fill="none" stroke="{i}" '
           'stroke-width="2.5"/>'
           '<rect x="5.5" y="9" width="4" height="9" rx="1" fill="{a}"/>'
           '<rect x="22.5" y="9" width="4" height="9" rx="1" fill="{a}"/>')
STRIPE = ('<path d="M2 8h28M2 24h28" stroke="{i}" stroke-width="2"/>'
          '<path d="M2 16h28" stroke="{y}" stroke-width="4" stroke-dasharray="6 3"/>')
ERASER = ('<path d="M13 28l11-11 6 6-5 5z" fill="{w}" stroke="{i}" stroke-width="2" '
          'stroke-linejoin="round"/>')
HOUSE = ('<path d="M7 13v15h18V13" fill="{f}" stroke="{i}" stroke-width="2"/>'
         '<path d="M3 15L16 4l13 11" fill="none" stroke="{i}" stroke-width="2.5" '
         'stroke-linejoin="round"/><rect x="13" y="19" width="6" height="9" fill="{a}"/>')
STAIRS = ('<path d="M3 28v-6h7v-6h7v-6h7V4h5v24z" fill="{f}" stroke="{i}" stroke-width="2" '
          'stroke-linejoin="round"/>')
COUNTER = ('<path d="M5 15v13h22V15M16 15v13" fill="{f}" stroke="{i}" stroke-width="2"/>'
           '<rect x="2" y="10" width="28" height="5" fill="{a}" stroke="{i}" stroke-width="2"/>'
           '<path d="M12 20v3M20 20v3" stroke="{i}" stroke-width="2"/>')
PAPERCLIP = ('<path d="M21 8v14a5 5 0 0 1-10 0V7a3.5 3.5 0 0 1 7 0v14a1.5 1.5 0 0 1-3 0V9" '
             'fill="none" stroke="{i}" stroke-width="2.2" stroke-linecap="round"/>')
LETTER_A = ('<path d="M5 28L15 4h2l10 24M9 19h14" fill="none" stroke="{i}" stroke-width="3" '
            'stroke-linejoin="round"/>')
SMALL_A = ('<path d="M3 28l7-18h2l7 18M6 21h10" fill="none" stroke="{i}" stroke-width="2.5" '
           'stroke-linejoin="round"/>')
TEXT_BOX = ('<rect x="3" y="3" width="26" height="26" fill="{p}" stroke="{a}" stroke-width="2"/>'
            '<path d="M9 9h14M16 9v15" stroke="{i}" stroke-width="3"/>')
CALLOUT = ('<path d="M3 4h26v17H15l-8 7v-7H3z" fill="{p}" stroke="{i}" stroke-width="2" '
           'stroke-linejoin="round"/><path d="M8 10h16M8 15h11" stroke="{a}" stroke-width="2"/>')
GROW = '<path d="M20 11l5-7 5 7z" fill="{g}"/>'
SHRINK = '<path d="M20 4l5 7 5-7z" fill="{w}"/>'
BOLD = ('<path d="M9 5h8a5 5 0 0 1 0 10H9zM9 15h9a6 6 0 0 1 0 12H9z" fill="none" stroke="{i}" '
        'stroke-width="3.5" stroke-linejoin="round"/>')
ITALIC = '<path d="M14 5h10M8 27h10M19 5l-6 22" fill="none" stroke="{i}" stroke-width="3"/>'
UNDERLINE = ('<path d="M9 4v11a7 7 0 0 0 14 0V4" fill="none" stroke="{i}" stroke-width="3"/>'
             '<path d="M6 28h20" stroke="{a}" stroke-width="3"/>')


def text_lines(*rows):
    d = "".join(f"M{x0} {y}h{x1 - x0}" for (x0, x1), y in zip(rows, (6, 12, 18, 24)))
    return f'<path d="{d}" stroke="{{i}}" stroke-width="2.5"/>'


NUMBERED = ('<path d="M12 8h16M12 16h16M12 24h16" stroke="{i}" stroke-width="2.5"/>'
            '<path d="M6 5v6M4 13h4v3H4v3h4M4 21h4v6H4M5 24h3" fill="none" stroke="{a}" '
            'stroke-width="1.5"/>')
BULLETED = ('<path d="M12 8h16M12 16h16M12 24h16" stroke="{i}" stroke-width="2.5"/>'
            '<circle cx="6" cy="8" r="2.5" fill="{a}"/><circle cx="6" cy="16" r="2.5" fill="{a}"/>'
            '<circle cx="6" cy="24" r="2.5" fill="{a}"/>')
INDENTED = '<path d="M4 5h24M14 11h14M14 17h14M4 23h24" stroke="{i}" stroke-width="2.5"/>'
INDENT_IN = '<path d="M4 9l7 5-7 5z" fill="{a}"/>'
INDENT_OUT = '<path d="M11 9l-7 5 7 5z" fill="{a}"/>'
TURN = ('<path d="M26 16a10 10 0 1 1-3-7.1" fill="none" stroke="{c}" stroke-width="3" '
        'stroke-linecap="round"/><path d="M27 3v9h-9z" fill="{c}"/>')
PILCROW = ('<path d="M15 28V5h11M21 5v23" fill="none" stroke="{i}" stroke-width="2.5"/>'
           '<path d="M15 5a6 6 0 0 0 0 12z" fill="{i}"/>')
CLOUD = ('<path d="M9 26a6 6 0 0 1-1-12 8.5 8.5 0 0 1 16-2 7 7 0 0 1 0 14z" fill="{f}" '
         'stroke="{a}" stroke-width="2.5" stroke-linejoin="round"/>')
COMPASS = '<path d="M16 12l3 6-3 3-3-3z" fill="{w}"/>'
FORM = ('<rect x="5" y="3" width="22" height="26" rx="1" fill="{p}" stroke="{i}" stroke-width="2"/>'
        '<rect x="9" y="8" width="4" height="4" fill="{a}"/><rect x="9" y="15" width="4" '
        'height="4" fill="{a}"/><rect x="9" y="22" width="4" height="3" fill="{a}"/>'
        '<path d="M15 10h8M15 17h8M15 23.5h8" stroke="{i}" stroke-width="2"/>')
PADLOCK_OPEN = ('<path d="M10 15V9a5 5 0 0 1 10 0" fill="none" stroke="{i}" stroke-width="3"/>'
                '<rect x="6" y="15" width="20" height="14" rx="2" fill="{y}" stroke="{i}" '
                'stroke-width="2"/><circle cx="16" cy="21" r="2" fill="{i}"/>')
CHECK_CIRCLE = ('<circle cx="16" cy="16" r="13" fill="{g}"/><path d="M9 16l5 5 9-10" '
                'fill="none" stroke="{p}" stroke-width="3" stroke-linecap="round" '
                'stroke-linejoin="round"/>')
CARD = ('<rect x="4" y="5" width="24" height="22" rx="2" fill="{p}" stroke="{i}" '
        'stroke-width="2"/><path d="M4 11h24" stroke="{i}" stroke-width="2"/>'
        '<path d="M8 16h6M8 21h6M17 16h7M17 21h7" stroke="{a}" stroke-width="2"/>')
SLIDERS = ('<path d="M4 8h24M4 16h24M4 24h24" stroke="{i}" stroke-width="2"/>'
           '<rect x="17" y="4" width="5" height="8" rx="1" fill="{a}"/>'
           '<rect x="8" y="12" width="5" height="8" rx="1" fill="{a}"/>'
           '<rect x="20" y="20" width="5" height="8" rx="1" fill="{a}"/>')
FIELD = ('<rect x="2" y="7" width="22" height="11" fill="{p}" stroke="{i}" stroke-width="2"/>'
         '<path d="M6 12.5h10" stroke="{a}" stroke-width="2"/>')
PENCIL = ('<path d="M16 29l1-6 10-10 5 5-10 10z" fill="{y}" stroke="{i}" stroke-width="1.5" '
          'stroke-linejoin="round"/>')
BRACKETS = ('<path d="M10 8l-7 8 7 8M22 8l7 8-7 8M18 5l-4 22" fill="none" stroke="{a}" '
            'stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>')
HASH = ('<rect x="3" y="3" width="26" height="26" rx="3" fill="{f}" stroke="{i}" '
        'stroke-width="2"/><path d="M13 7l-2 18M21 7l-2 18M7 12h19M6 20h19" stroke="{a}" '
        'stroke-width="2.5"/>')
LINE = '<path d="M5 27L27 5" stroke="{i}" stroke-width="3" stroke-linecap="round"/>'
ARC = '<path d="M4 27A22 22 0 0 1 27 4" fill="none" stroke="{i}" stroke-width="3"/>'
POLYLINE = ('<polyline points="3,26 11,10 19,22 29,6" fill="none" stroke="{i}" stroke-width="3" '
            'stroke-linejoin="round"/><path d="M9 8h4v4H9zM17 20h4v4h-4z" fill="{a}"/>')
SQUARE = '<rect x="6" y="6" width="20" height="20" fill="{f}" stroke="{i}" stroke-width="2.5"/>'
RECTANGLE = '<rect x="3" y="9" width="26" height="15" fill="{f}" stroke="{i}" stroke-width="2.5"/>'
CIRCLE = '<circle cx="16" cy="16" r="12" fill="{f}" stroke="{i}" stroke-width="2.5"/>'
ELLIPSE = '<ellipse cx="16" cy="16" rx="14" ry="9" fill="{f}" stroke="{i}" stroke-width="2.5"/>'
POLYGON = ('<polygon points="4,25 8,6 24,3 29,18 16,29" fill="{f}" stroke="{i}" stroke-width="2.5" '
           'stroke-linejoin="round"/>')
DIMENSION = ('<path d="M3 8v16M29 8v16M5 16h22" stroke="{i}" stroke-width="2"/>'
             '<path d="M4 16l6-4v8zM28 16l-6-4v8z" fill="{a}"/>')
ORIENTATION = ('<rect x="3" y="3" width="12" height="17" fill="{p}" stroke="{i}" stroke-width="2"/>'
               '<rect x="12" y="16" width="17" height="12" fill="{f}" stroke="{a}" '
               'stroke-width="2"/><path d="M19 5a8 8 0 0 1 7 7" fill="none" stroke="{a}" '
               'stroke-width="2"/><path d="M23 12h6l-3 3z" fill="{a}"/>')
FLIP_VERTICAL = ('<path d="M2 16h28" stroke="{i}" stroke-width="2" stroke-dasharray="3 2"/>'
                 '<path d="M7 13l9-10 9 10z" fill="{a}"/>'
                 '<path d="M7 19l9 10 9-10z" fill="{f}" stroke="{a}" stroke-width="2"/>')
FRONT_BACK = ('<rect x="3" y="3" width="16" height="16" fill="{%s}" stroke="{i}" stroke-width="2"/>'
              '<rect x="12" y="12" width="17" height="17" fill="{%s}" stroke="{i}" '
              'stroke-width="2"/>')
GROUP_FRAME = ('<rect x="2" y="2" width="28" height="28" fill="none" stroke="{i}" '
               'stroke-width="2" stroke-dasharray="4 2"/>')
GROUPED = ('<circle cx="11" cy="11" r="5" fill="{a}"/><rect x="15" y="15" width="11" '
           'height="11" fill="{f}" stroke="{a}" stroke-width="2"/>')
UNGROUPED = ('<circle cx="8" cy="8" r="5" fill="{a}"/><rect x="18" y="18" width="11" height="11" '
             'fill="{f}" stroke="{a}" stroke-width="2"/><path d="M15 4l13 0 0 10M4 15v13h10" '
             'fill="none" stroke="{i}" stroke-width="1.5" stroke-dasharray="3 2"/>')
CROSS = '<path d="M7 7l18 18M25 7L7 25" stroke="{w}" stroke-width="4.5" stroke-linecap="round"/>'
CROP = ('<path d="M8 2v22h22" fill="none" stroke="{i}" stroke-width="3"/>'
        '<path d="M2 8h22v22" fill="none" stroke="{a}" stroke-width="3"/>')
STAR = (f'<polygon points="{points(star(5, 14, 6, cy=17))}" fill="{{y}}" stroke="{{i}}" '
        'stroke-width="2" stroke-linejoin="round"/>')
BURST = (f'<polygon points="{points(star(10, 14, 8))}" fill="{{w}}" stroke="{{i}}" '
         f'stroke-width="1.5" stroke-linejoin="round"/>'
         f'<polygon points="{points(star(7, 7, 3.5))}" fill="{{y}}"/>')
HIGHLIGHTER = ('<path d="M2 28h18" stroke="{y}" stroke-width="5"/>'
               '<path d="M9 21l13-16 6 5-13 16h-6z" fill="{a}" stroke="{i}" stroke-width="2" '
               'stroke-linejoin="round"/>')
CONTRAST = ('<circle cx="16" cy="16" r="12" fill="{p}" stroke="{i}" stroke-width="2.5"/>'
            '<path d="M16 4a12 12 0 0 1 0 24z" fill="{i}"/>')
GEAR = (f'<polygon points="{points(star(8, 13, 9.5, start=-90 + 11.25))}" fill="{{a}}" '
        f'stroke="{{i}}" stroke-width="1.5" stroke-linejoin="round"/>'
        '<circle cx="16" cy="16" r="4.5" fill="{p}" stroke="{i}" stroke-width="1.5"/>')
PIN = ('<path d="M16 30s-9-9-9-16a9 9 0 0 1 18 0c0 7-9 16-9 16z" fill="{w}" stroke="{i}" '
       'stroke-width="2"/><circle cx="16" cy="14" r="3.5" fill="{p}"/>')
MAP = ('<path d="M2 7l9-3 10 3 9-3v21l-9 3-10-3-9 3z" fill="{f}" stroke="{i}" stroke-width="2" '
       'stroke-linejoin="round"/><path d="M11 4v21M21 7v21" stroke="{i}" stroke-width="1.5"/>')
CROSSHAIR = ('<path d="M3 10V3h7M22 3h7v7M29 22v7h-7M10 29H3v-7" fill="none" stroke="{i}" '
             'stroke-width="2.5"/><circle cx="16" cy="16" r="5" fill="{a}"/>')
RENAME = ('<rect x="2" y="9" width="28" height="14" rx="2" fill="{p}" stroke="{i}" '
          'stroke-width="2"/><path d="M6 16h9" stroke="{a}" stroke-width="2.5"/>'
          '<path d="M21 5v22M18 5h6M18 27h6" stroke="{i}" stroke-width="2"/>')
RESIZE = ('<rect x="3" y="3" width="26" height="26" fill="{f}" stroke="{i}" stroke-width="2" '
          'stroke-dasharray="4 2"/><path d="M9 23L23 9M9 16v7h7M16 9h7v7" fill="none" '
          'stroke="{a}" stroke-width="2.5"/>')
LAYERS = ('<path d="M3 21l13 7 13-7M3 16l13 7 13-7" fill="none" stroke="{i}" stroke-width="2" '
          'stroke-linejoin="round"/><path d="M16 4l13 7-13 7-13-7z" fill="{a}" stroke="{i}" '
          'stroke-width="1.5" stroke-linejoin="round"/>')
MISSING = ('<rect x="4" y="4" width="24" height="24" rx="3" fill="{f}" stroke="{i}" '
           'stroke-width="2" stroke-dasharray="4 3"/><path d="M12 12a4 4 0 1 1 6 3.5'
           'c-1.5 1-2 2-2 3.5" fill="none" stroke="{a}" stroke-width="2.5" '
           'stroke-linecap="round"/><circle cx="16" cy="23" r="1.8" fill="{a}"/>')
MISSING_GROUP = ('<rect x="4" y="4" width="24" height="24" rx="3" fill="{f}" stroke="{i}" '
                 'stroke-width="2" stroke-dasharray="4 3"/>'
                 '<path d="M9 9h6v6H9zM17 9h6v6h-6zM9 17h6v6H9zM17 17h6v6h-6z" fill="{a}"/>')

# Badges in the lower right corner.
BADGE_DISC = '<circle cx="24" cy="24" r="7" fill="{%s}" stroke="{p}" stroke-width="1.5"/>'
PLUS = BADGE_DISC % "g" + '<path d="M24 20v8M20 24h8" stroke="{p}" stroke-width="2.5"/>'
MINUS = BADGE_DISC % "w" + '<path d="M20 24h8" stroke="{p}" stroke-width="2.5"/>'
REMOVE = BADGE_DISC % "w" + '<path d="M21 21l6 6M27 21l-6 6" stroke="{p}" stroke-width="2.5"/>'
DOWN = BADGE_DISC % "g" + ('<path d="M24 19v9M20.5 24.5l3.5 3.5 3.5-3.5" fill="none" '
                           'stroke="{p}" stroke-width="2.2"/>')
OUT = BADGE_DISC % "g" + ('<path d="M20.5 27.5l7-7M22 20.5h5.5V26" fill="none" stroke="{p}" '
                          'stroke-width="2.2"/>')
SMALL_GEAR = scaled(0.5, 16, 16, GEAR)
SMALL_CLIPBOARD = scaled(0.45, 17.5, 17, CLIPBOARD)
SMALL_TURN = BADGE_DISC % "a" + scaled(0.38, 18, 18, TURN.replace("{c}", "{p}"))
CLOCK = BADGE_DISC % "a" + '<path d="M24 19.5v4.5l3 2" fill="none" stroke="{p}" stroke-width="2"/>'

# The backstage's places: a computer, a closed folder.
MONITOR = ('<rect x="3" y="5" width="26" height="17" rx="1" fill="{f}" stroke="{i}" '
           'stroke-width="2"/><path d="M11 28h10M16 22v6" stroke="{i}" stroke-width="2"/>')
FOLDER = ('<path d="M3 26V6h8l3 3h15v17z" fill="{y}" stroke="{i}" stroke-width="2" '
          'stroke-linejoin="round"/>')


def align_glyph(side):
    """Two bars lined up on one side (or the middle) along a guide line."""
    if side in ("left", "center", "right"):
        x = {"left": 5, "center": 16, "right": 27}[side]
        bars = []
        for y, w in ((6, 20), (18, 12)):
            x0 = {"left": x + 2, "center": x - w / 2, "right": x - 2 - w}[side]
            bars.append((x0, y, w, 8))
        guide = f"M{x} 2v28"
    else:
        y = {"top": 5, "middle": 16, "bottom": 27}[side]
        bars = []
        for x, h in ((6, 20), (18, 12)):
            y0 = {"top": y + 2, "middle": y - h / 2, "bottom": y - 2 - h}[side]
            bars.append((x, y0, 8, h))
        guide = f"M2 {y}h28"
    out = ""
    for k, (x, y, w, h) in enumerate(bars):
        fill = "{a}" if k == 0 else "{f}"
        out += (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
                f'fill="{fill}" stroke="{{a}}" stroke-width="1.5"/>')
    return out + f'<path d="{guide}" stroke="{{i}}" stroke-width="2"/>'


ARROW_UP = [(16, 4), (25, 14), (19.5, 14), (19.5, 28), (12.5, 28), (12.5, 14), (7, 14)]

SOLID_ARROW_UP = (f'<polygon points="{points(ARROW_UP)}" fill="{{a}}" stroke="{{i}}" '
                  'stroke-width="1.5" stroke-linejoin="round"/>')
SOLID_ARROW_DOWN = (f'<polygon points="{points(turned(ARROW_UP, 180))}" fill="{{a}}" '
                    'stroke="{i}" stroke-width="1.5" stroke-linejoin="round"/>')


def rotated_arrow(degrees):
    """An upward arrow in outline and the same arrow turned by the angle (negative: left)."""
    return (f'<polygon points="{points(ARROW_UP)}" fill="none" stroke="{{i}}" stroke-width="1.5" '
            f'stroke-dasharray="2 2"/><polygon points="{points(turned(ARROW_UP, degrees))}" '
            f'fill="{{a}}" stroke="{{i}}" stroke-width="1.5" stroke-linejoin="round"/>')


def turn(colour):
    return TURN.replace("{c}", "{%s}" % colour)


# Glyph of every normal icon id; its disabled id (normal + 1) is the grey copy. The comments name
# the commands that show it.
PAIRS = {
    102000: [UNDO],                                   # 57643 Undo
    102002: [mirrored(UNDO)],                         # 57644 Redo
    102004: [DASHED_FRAME, CORNER_HANDLES],           # 33834 Select Rect
    102006: [DASHED_FRAME, TWO_SHAPES],               # 57642 Select All
    102008: [SCISSORS],                               # 57635 Cut
    102010: [TWO_PAGES],                              # 57634 Copy
    102012: [CLIPBOARD, CLIP_SHEET],                  # 57637 Paste, 40060 Paste Attachment
    102014: [MAGNIFIER, MAG_PLUS],                    # 33419 Zoom In
    102016: [MAGNIFIER, MAG_MINUS],                   # 33420 Zoom Out
    102018: [GRID],                                   # 33121 Show Grid
    102020: [MAGNIFIER, MAG_FIT],                     # 33422 Zoom to Fit
    102022: [LASSO, SMALL_MAGNIFIER],                 # 33810 Lasso Zoom
    102024: [ROAD_STRAIGHT],                          # 33430 Straight
    102026: [ROUNDABOUT],                             # 33431 Roundabout
    102028: [ROAD_CURVED],                            # 33432 Curved
    102030: [ROAD_CLOSED],                            # 33433 Closed
    102032: [CROSSWALK],                              # 33806 Crosswalk
    102034: [PARKING],                                # 33815 Parking Stalls
    102036: [STRIPE],                                 # 33822 Stripe
    102038: [STRIPE, ERASER],                         # 33809 Stripe Eraser
    102040: [HOUSE],                                  # 40891 Structure
    102042: [STAIRS],                                 # 40887 Stairs
    102044: [COUNTER],                                # 40876 Counter Top
    102046: [PAPERCLIP, DOWN],                        # 40666 Save Attachment
    102048: [PAPERCLIP, OUT],                         # 40665 Open Attachment
    102050: [TEXT_BOX],                               # 33824 Text Box
    102052: [CALLOUT],                                # 33803 Callout
    102054: [SMALL_A, GROW],                          # 33389 Increase Text
    102056: [SMALL_A, SHRINK],                        # 33387 Decrease Text
    102058: [PAPERCLIP, PLUS],                        # 40634 Attachment
    102060: [FORM, '<path d="M21 3v10l3-2 3 2V3z" fill="{w}"/>'],  # 33016 Evidence
    102062: [BOLD],                                   # 33382 Bold
    102064: [ITALIC],                                 # 33384 Italic
    102066: [UNDERLINE],                              # 33385 Underline
    102068: [text_lines((4, 28), (4, 20), (4, 28), (4, 20))],      # 40053 Align Left
    102070: [text_lines((4, 28), (8, 24), (4, 28), (8, 24))],      # 40054 Align Center
    102072: [text_lines((4, 28), (12, 28), (4, 28), (12, 28))],    # 40055 Align Right
    102074: [text_lines((4, 28), (4, 28), (4, 28), (4, 28))],      # 40068 Full Justify
    102076: [NUMBERED],                               # 40069 Numbered List
    102078: [BULLETED],                               # 40070 Bulleted List
    102080: [INDENTED, INDENT_IN],                    # 40072 Increase indentation
    102082: [INDENTED, INDENT_OUT],                   # 40073 Decrease indentation
    102084: [PAGE, turn("w")],                        # 33144 Erase & Start Over
    102086: [PAGE, PAGE_LINES, SMALL_MAGNIFIER],      # 40063 Find text
    102088: [PILCROW],                                # 40064 Show/Hide Marks
    102090: [PICTURE, OUT],                           # 40411, 33100 Export as Image
    102092: [CLIPBOARD, CLIP_PICTURE],                # 40412, 33019 Copy to Clipboard
    102094: [CLOUD, COMPASS],                         # 33017 Explorer
    102096: [MAGNIFIER, MAG_WIDTH],                   # 33421 Zoom to Width
    102098: [FORM],                                   # 40020 Manager
    102100: [PADLOCK_OPEN],                           # 40007 Unprotect
    102102: [CHECK_CIRCLE],                           # 40087 Validate
    102104: [CARD],                                   # 40093 Properties
    102106: [SLIDERS],                                # 40094 Custom Settings
    102108: [FIELD, PENCIL],                          # 40090 Form Item Properties
    102110: [BRACKETS],                               # 40104, 40105, 40100 (XML, localized copy)
    102112: [PAGE, PAGE_LINES, PENCIL],               # 33015 Drawing Properties
    102114: [HASH],                                   # 817 GUIDs
    102116: [LINE],                                   # 33811 Line
    102118: [ARC],                                    # 33801 Arc
    102120: [POLYLINE],                               # 33816 Connected Lines
    102122: [SQUARE],                                 # 33820 Square
    102124: [RECTANGLE],                              # 33818 Rectangle
    102126: [CIRCLE],                                 # 33804 Circle
    102128: [ELLIPSE],                                # 33808 Ellipse
    102130: [POLYGON],                                # 33817 Closed Shape
    102132: [DIMENSION],                              # 33807 Dimension Line
    102134: [PICTURE, PLUS],                          # 40809 Image
    102136: [turn("a")],                              # 211, 219 Rotate
    102138: [align_glyph("left")],                    # 202 Align
    102140: [ORIENTATION],                            # 33113 Change Orientation
    102142: [FLIP_VERTICAL],                          # 33112 Flip Vertically
    102144: [swapped(FLIP_VERTICAL)],                 # 33110 Flip Horizontal
    102146: [FRONT_BACK % ("f", "a")],                # 33280 Bring to Front
    102148: [FRONT_BACK % ("a", "f")],                # 33281 Send to Back
    102150: [GROUP_FRAME, GROUPED],                   # 33351 Group
    102152: [UNGROUPED],                              # 33356 Ungroup
    102154: [CARD, PENCIL],                           # 33350 Properties
    102156: [CROSS],                                  # 33009, 40415 Delete
    102158: [FLOPPY, scaled(0.5, 16, 0, PAPERCLIP)],  # 40663 Save Original, 40664 Save Modified
    102160: [CROP],                                   # 196 Crop
    102162: [STAR],                                   # 33833 Star
    102164: [HIGHLIGHTER],                            # 33828 Highlighter
    102166: [BURST],                                  # 33832 Blast Crater
    102168: [CONTRAST],                               # 195 Modify
    102170: [GEAR],                                   # 40920 Options
    102172: [PIN],                                    # 40016 Set (case location)
    102174: [PIN, REMOVE],                            # 40017 Clear (case location)
    102176: [MAP, scaled(0.6, 6.4, 0, PIN)],          # 40917 Set (diagram location)
    102178: [MAP, scaled(0.6, 3, 0, PIN), REMOVE],    # 40018 Clear (diagram location)
    102180: [MAP],                                    # 40918 Map Source
    102182: [MAP, SMALL_GEAR],                        # 40919 Configure
    102184: [MAP, MINUS],                             # 40956 Remove
    102186: [DASHED_FRAME, CORNER_HANDLES, PLUS],     # 40402 Rira View Rectangle
    102188: [CROSSHAIR],                              # 40401 Capture Area
    102190: [PRINTER],                                # 40410 Print (view)
    102192: [RENAME],                                 # 40413 Rename
    102194: [RESIZE],                                 # 40414 Resize
    102196: [FOLDER_OPEN],                            # 841 Load Diagram
    102198: [PRINTER, '<circle cx="24" cy="15" r="1.5" fill="{g}"/>'],  # 33107 Print
    102200: [TEMPLATE, DOWN],                         # 40834 Save as Template
    102202: [FLOPPY],                                 # 840 Save Diagram
    102204: [LAYERS],                                 # 33135 Layer Properties
    102206: [TEMPLATE, PAGE_LINES],                   # 33103 Template Properties
    102208: [align_glyph("left")],                    # 33265 Align Left
    102210: [align_glyph("right")],                   # 33266 Align Right
    102212: [align_glyph("top")],                     # 33267 Align Top
    102214: [align_glyph("bottom")],                  # 33261 Align Bottom
    102216: [align_glyph("middle")],                  # 33264 Align Middle
    102218: [align_glyph("center")],                  # 33263 Align Center
    102220: [CROP, PLUS],                             # 40516 Crop to New Attachment
    102222: [CROP, SMALL_CLIPBOARD],                  # 40517 Crop to Clipboard
    102224: [CROP, SMALL_TURN],                       # 40518 Crop and Replace
    102226: [rotated_arrow(180)],                     # 33158 Rotate 180 (image)
    102228: [rotated_arrow(10)],                      # 33153 Right 10
    102230: [rotated_arrow(45)],                      # 33154 Right 45
    102232: [rotated_arrow(90)],                      # 33155 Right 90
    102234: [rotated_arrow(-10)],                     # 33150 Left 10
    102236: [rotated_arrow(-45)],                     # 33151 Left 45
    102238: [rotated_arrow(-90)],                     # 33152 Left 90
    102240: [rotated_arrow(180)],                     # 33156 180
    102242: [rotated_arrow(90)],                      # 33160 Right 90 (image)
    102244: [rotated_arrow(-90)],                     # 33159 Left 90 (image)
    102246: [PAGE, PLUS],                             # 57600 New
    102248: [FOLDER_OPEN],                            # 57601 Open
    102250: [FLOPPY],                                 # 57603 Save
    # The Open and Save As pages of the backstage.
    104038: [PAGE, PAGE_LINES, CLOCK],                # 41049 Recent Documents
    104040: [MONITOR],                                # 41050 Computer
    104042: [FOLDER_OPEN, SMALL_MAGNIFIER],           # 41051 Browse
    104044: [FOLDER, scaled(0.45, 17, 15, PAGE)],     # 41052 Documents folder
    104046: [FOLDER],                                 # 41053 recent folder, default folder
    104048: [PAGE, PAGE_LINES],                       # 41054 recent document
}

# Icons of the buttons standing for collapsed groups, and the two stand-ins for icons that
# cannot be registered; normal state only.
SINGLES = {
    103100: [ROAD_STRAIGHT],                          # Street Tools
    103102: [SCISSORS],                               # Edit
    103104: [HOUSE],                                  # Structure Tools
    103108: [MAGNIFIER],                              # View
    103112: [LETTER_A],                               # Text, Rich Text
    103116: [SQUARE, scaled(0.6, 12, 12, CIRCLE)],    # Basic Shapes
    103120: [FOLDER_OPEN],                            # Manage
    103124: [MAGNIFIER, MAG_PLUS],                    # Zoom
    103128: [PICTURE],                                # Active View Actions
    103132: [MAP],                                    # Map
    103136: [turn("a")],                              # Adjust
    103140: [PIN],                                    # Dravelin Location
    103142: [MAP, scaled(0.6, 6.4, 0, PIN)],          # Diagram Location
    103148: [PAPERCLIP],                              # Attachment
    103152: [STAR],                                   # Rira
    102337: [FORM],                                   # Forms, Formset
    102438: [CONTRAST],                               # Modify
    103092: [MISSING],                                # a control's missing icon
    103096: [MISSING_GROUP],                          # a group's missing icon
}

# Icons of dialog buttons whose disabled icon has an id of its own: normal -> (disabled, parts).
BUTTONS = {
    3039: (3063, [SOLID_ARROW_UP]),                   # Move Up
    3000: (3064, [SOLID_ARROW_DOWN]),                 # Move Down
}


def svg(parts, palette):
    return HEAD + "".join(parts).format(**palette) + "</svg>\n"


def files():
    out = {}
    for normal, parts in PAIRS.items():
        out[normal] = svg(parts, NORMAL)
        out[normal + 1] = svg(parts, DISABLED)
    for icon, parts in SINGLES.items():
        out[icon] = svg(parts, NORMAL)
    for normal, (disabled, parts) in BUTTONS.items():
        out[normal] = svg(parts, NORMAL)
        out[disabled] = svg(parts, DISABLED)
    return {f"{icon & 0xFFFF}.svg": text for icon, text in out.items()}


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for name, text in sorted(files().items()):
        path = ICONS / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + " ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
