#!/usr/bin/env python3
"""Prints what python-docx reads of a .docx, one tab-separated line per item.

Usage: ReportOutputDump.py <file.docx>

  section  <page width> <page height> <left> <right> <top> <bottom>      (points)
  paragraph <style name> <line rule or -> <line height or -> <break> <text>  (the body's paragraphs;
                                                    break: 1 when a page break comes before it)
  cell     <table> <row> <column> <text>                                 (from 1)
  header   <text>        footer <text>                                   (the first section's)
  bookmark <story> <name>                                                (body, header, footer)
  shape    <name> <frame h> <left> <frame v> <top> <width> <height> <text> <alternative text>

Paragraph texts are read from their runs: a line break is "\\n", a page break "\\f", a tab "\\t"
(other texts as python-docx gives them). Exits 1 when the file does not open.
"""

import sys

import docx
from docx.oxml.ns import qn

EMU_PER_POINT = 12700
WPS_TXBX = "{http://schemas.microsoft.com/office/word/2010/wordprocessingShape}txbx"


def clean(text):
    return (
        (text or "")
        .replace("\\", "\\\\")
        .replace("\t", "\\t")
        .replace("\n", "\\n")
        .replace("\f", "\\f")
    )


def run_text(paragraph):
    """The text of the paragraph's own runs (not of text boxes anchored in them), page breaks
    told from line breaks."""
    pieces = []
    for child in paragraph._p.iterchildren(qn("w:r"), qn("w:hyperlink")):
        runs = [child] if child.tag == qn("w:r") else child.iterchildren(qn("w:r"))
        for run in runs:
            for element in run.iterchildren(qn("w:t"), qn("w:tab"), qn("w:br"), qn("w:cr")):
                if element.tag == qn("w:t"):
                    pieces.append(element.text or "")
                elif element.tag == qn("w:tab"):
                    pieces.append("\t")
                elif element.get(qn("w:type")) == "page":
                    pieces.append("\f")
                else:
                    pieces.append("\n")
    return "".join(pieces)


def points(length):
    return "-" if length is None else f"{length.pt:.2f}"


def emit(*fields):
    print("\t".join(str(field) for field in fields))


def line_spacing(paragraph):
    """The w:spacing line rule and the line height in points ("-" when not given)."""
    spacing = paragraph._p.find(f"{qn('w:pPr')}/{qn('w:spacing')}")
    if spacing is None or spacing.get(qn("w:line")) is None:
        return "-", "-"
    return spacing.get(qn("w:lineRule"), "auto"), f"{int(spacing.get(qn('w:line'))) / 20:.2f}"


def paragraph_lines(document):
    for paragraph in document.paragraphs:
        rule, height = line_spacing(paragraph)
        emit("paragraph", paragraph.style.name, rule, height,
             1 if paragraph.paragraph_format.page_break_before else 0, clean(run_text(paragraph)))


def cell_lines(document):
    for t, table in enumerate(document.tables, 1):
        for r, row in enumerate(table.rows, 1):
            for c, cell in enumerate(row.cells, 1):
                emit("cell", t, r, c, clean(cell.text))


def story_lines(document):
    section = document.sections[0]
    emit("section", points(section.page_width), points(section.page_height),
         points(section.left_margin), points(section.right_margin), points(section.top_margin),
         points(section.bottom_margin))
    stories = [("body", document.element.body)]
    for kind, story in (("header", section.header), ("footer", section.footer)):
        if not story.is_linked_to_previous:
            for paragraph in story.paragraphs:
                emit(kind, clean(paragraph.text))
            stories.append((kind, story._element))
    for kind, element in stories:
        for start in element.iter(qn("w:bookmarkStart")):
            emit("bookmark", kind, start.get(qn("w:name")))


def box_text(anchor):
    paragraphs = []
    for box in anchor.iter(WPS_TXBX):
        for p in box.iter(qn("w:p")):
            paragraphs.append("".join(t.text or "" for t in p.iter(qn("w:t"))))
    return "\n".join(paragraphs)


def position(anchor, tag):
    element = anchor.find(qn(tag))
    if element is None:
        return "-", 0.0
    offset = element.find(qn("wp:posOffset"))
    value = int(offset.text) / EMU_PER_POINT if offset is not None else 0.0
    return element.get("relativeFrom"), value


def shape_lines(document):
    for anchor in document.element.body.iter(qn("wp:anchor")):
        props = anchor.find(qn("wp:docPr"))
        extent = anchor.find(qn("wp:extent"))
        h_from, left = position(anchor, "wp:positionH")
        v_from, top = position(anchor, "wp:positionV")
        emit("shape", props.get("name"), h_from, f"{left:.2f}", v_from, f"{top:.2f}",
             f"{int(extent.get('cx')) / EMU_PER_POINT:.2f}",
             f"{int(extent.get('cy')) / EMU_PER_POINT:.2f}", clean(box_text(anchor)),
             clean(props.get("descr")))


def main(argv):
    if len(argv) != 2:
        print("usage: ReportOutputDump.py <file.docx>", file=sys.stderr)
        return 2
    try:
        document = docx.Document(argv[1])
    except Exception as error:  # python-docx raises many kinds for a package it cannot read
        print(f"{argv[1]}: python-docx cannot open it: {error}", file=sys.stderr)
        return 1
    story_lines(document)
    paragraph_lines(document)
    cell_lines(document)
    shape_lines(document)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
