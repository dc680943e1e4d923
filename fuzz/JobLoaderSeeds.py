#!/usr/bin/env python3
"""Writes the seeds of JobLoaderFuzz into fuzz/corpus/JobLoaderFuzz: job files as the main
program writes them (UTF-16LE with its byte-order mark) with the header, form items (a slide
selector, a text, a table cell, a highlight cell with links), photos and videos with meta items,
a diagram with links, a custom image and the logo; the same job in UTF-8, and one whose count is
no 16-bit number."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "JobLoaderFuzz")

JOB = [
    ("HostApp", [("StringFile", r"C:\lang\en.ini"), ("DKVFileName", "deck.pptx")]),
    ("counts", [("diagrams", "1"), ("photos", "2"), ("videos", "1"), ("customImages", "1")]),
    ("FormText", [("ItemCount", "4")]),
    ("FormItem1", [("Name", "SlideSelector"), ("Type", "fiCombo"), ("Value", "1,3"),
                   ("Label", "Slides")]),
    ("FormItem2", [("Name", "Officer"), ("Type", "fiText"), ("Value", "J. Doe"),
                   ("Label", "Officer")]),
    ("FormItem3", [("Name", "Veh[1]:Make"), ("Type", "fiText"), ("Value", "Ford"),
                   ("TableName", "Vehicles"), ("Row", "1"), ("Column", "2")]),
    ("FormItem4", [("Name", "Zone"), ("Type", "fiHighlightRgn"), ("Value", "A"),
                   ("TableName", "Zones"), ("Row", "0"), ("Column", "0"),
                   ("LinkReferenceCount", "2"), ("LinkReference1", "Photo1"),
                   ("LinkReference2", "Diagram1")]),
    ("Photo1", [("width", "640"), ("height", "480"), ("path", "/tmp/p1.png"), ("name", "Front"),
                ("descrip", "desc"), ("guid", "{p1}"), ("ItemCount", "2"),
                ("MetaItem1", "PhotoSecurityClass"), ("Type1", "fiText"), ("Label1", "Class"),
                ("Text1", "Secret"), ("MetaItem2", "Note"), ("Type2", "fiText"),
                ("Label2", "Note"), ("Text2", "n")]),
    ("Photo2", [("path", "/tmp/p2.jpg"), ("name", "Back")]),
    ("Video1", [("path", "/tmp/v.mp4"), ("name", "Clip"), ("ItemCount", "1"),
                ("MetaItem1", "VideoSecurityClass"), ("Text1", "Open")]),
    ("Diagram1", [("path", "/tmp/d.png"), ("width", "800"), ("height", "600"),
                  ("whr", "1.333333"), ("hostform", "Scene"), ("classification", "Open"),
                  ("classificationMetaitem", "Class"), ("linkcount", "1"),
                  ("link1", "Photo1,10,20,30,40")]),
    ("CustomImage1", [("width", "10"), ("height", "20"), ("path", "/tmp/c.png"),
                      ("name", "Map"), ("guid", "{c}")]),
    ("logo", [("width", "64"), ("height", "32"), ("path", "l.png")]),
]


def text(job):
    lines = []
    for section, keys in job:
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % key for key in keys)
    return "\r\n".join(lines) + "\r\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    bad = [(s, [(k, "70000" if k == "ItemCount" and s == "FormText" else v) for k, v in keys])
           for s, keys in JOB]
    seeds = {
        "job-utf16.ini": b"\xff\xfe" + text(JOB).encode("utf-16-le"),
        "job-utf8.ini": text(JOB).encode("utf-8"),
        "count-too-large.ini": b"\xff\xfe" + text(bad).encode("utf-16-le"),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
