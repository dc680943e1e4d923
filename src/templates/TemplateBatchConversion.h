// The maintenance console's two batch conversions to SVG: every symbol of the symbol data file
// (an SVG file and a PNG thumbnail each) and every legacy drawing or scene file of a template
// folder (an SVG file each). They read the legacy data and write files; the template database is
// not touched.
//
// Contract:
//  - Paths are in the stored form. Neither batch creates its output folders, reports progress or
//    reports a failure: a file that cannot be made is missing afterwards, and a failure with one
//    symbol or file affects that one only.
//  - Output names come from the input: a symbol's stream name N, a file's stem. A stream name that
//    is not a plain file name (one that would name a file outside the output folders) is skipped.
//  - ConvertSymbolsToSvg gives up only when the symbol data file does not open as a compound file.
//    It reads at most 4999 elements of its root. For each stream N that loads as a document with
//    a first drawing: "<thumbnails>/N.png", the drawing's thumbnail bitmap reduced to 256 colours
//    (none without a thumbnail; the passing "N.bmp" is removed either way); then, when the
//    drawing yields its symbol (from its "Symbol" layer; a station line counts as none),
//    "<svg>/N.svg" of the drawing emptied down to that symbol. Every other element (no stream, a
//    stream that does not load, no drawing, no symbol) gets a copy of "<svg>/_placeholder.svg" as
//    "N.svg", unless that file exists already.
//  - ConvertTemplatesToSvg takes the files directly in the source folder whose extension is
//    ".kvd" or ".vqe" in any letter case, in the folder listing's order, and writes
//    "<output>/<stem>.svg" for each that loads with a first drawing.
//  - An SVG file written is an XML document with its "svg" root in the SVG namespace.
#pragma once

#include <string>

void ConvertSymbolsToSvg(const std::wstring& symbolDataFile, const std::wstring& thumbnailFolder,
                         const std::wstring& svgFolder);
void ConvertTemplatesToSvg(const std::wstring& sourceFolder, const std::wstring& outputFolder);
