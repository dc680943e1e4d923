#!/usr/bin/env python3
"""Writes the seeds of FramingJobFuzz into fuzz/corpus/FramingJobFuzz: a template job with the
token words in its values and the setters' values after a zero byte (a path in, a path out in
the output folder, the size, colours, band sizes, line count and a band text with characters
that need escaping); the built-in job (no template) with the same values and with a text too
long for its band; and a template with two images."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FramingJobFuzz")

BAND = ("<Frame><Location>{side}</Location><BkgndColor>Frame_BkgndColor</BkgndColor>"
        "<LineMax>Frame_LineMax</LineMax><SizePct>{size}</SizePct><SizePxlMin>0</SizePxlMin>"
        "<SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType><Text>{text}</Text>"
        "<MarginPct>10</MarginPct><TextColor>255,255,255</TextColor>"
        "<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation>"
        "</Frame>")
IMAGE = ("<Image><ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
         "<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
         "<TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>Image_TargetHeight</TargetHeight>"
         "<ScaleStrategy>Image_ScaleStrategy</ScaleStrategy><DPI>72</DPI>"
         "<BkgndColor>Image_BkgndColor</BkgndColor>" +
         BAND.format(side="Top", size="TopFrame_SizePct", text="Frame_Text") +
         BAND.format(side="Bottom", size="BottomFrame_SizePct", text="") +
         BAND.format(side="Left", size="LeftFrame_SizePct", text="") + "</Image>")


def job(images):
    return ('<?xml version="1.0" encoding="utf-8"?><!--Image job--><Pictrane><ImageList>' +
            images + "</ImageList></Pictrane>")


VALUES = ["/in/photo.jpg", "/out/framed.jpg", "800", "600", "0,0,0", "Crop", "255,0,0", "4", "1",
          "2", "1", "1", "255,255,255", "SECRET <&> \"'\" caf\xe9", "/in/band.png"]


def seed(template, values):
    return template.encode("latin-1") + b"\0" + b"\0".join(v.encode("latin-1") for v in values)


def main():
    os.makedirs(OUT, exist_ok=True)
    long_text = VALUES[:13] + ["W" * 400] + VALUES[14:]
    seeds = {
        "template.bin": seed(job(IMAGE), VALUES),
        "built-in.bin": seed("", VALUES),
        "built-in-long-text.bin": seed("", long_text),
        "two-images.bin": seed(job(IMAGE + IMAGE.replace("Top", "Right")), VALUES[:6]),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
