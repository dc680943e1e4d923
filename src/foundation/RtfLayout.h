// Rich-text documents laid out for output: the paragraphs of a document from a start character
// on, wrapped into a rectangle through Pango (LineBreaker) and drawn run by run with their face,
// size, colour and effects. Lines are drawn whole; the first line that does not fit ends the
// drawing and its first character is reported, so that the text can go on elsewhere.
//
// Character indexes count the document's plain text (RtfText::Document::PlainText): one per
// character, one per paragraph end.
#pragma once

#include <memory>

#include "foundation/RtfText.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Recording.h"

namespace RtfText {

// Draws the document from character start on in rect, logical units of a context whose y grows
// downwards, with unitsPerPoint logical units to a point. The index of the first character not
// drawn; -1 when the rest of the document fitted (a start past the end included).
int DrawDocument(fw::DeviceContext& dc, const Document& document, const fw::Rect& rect,
                 double unitsPerPoint, int start);

// The document drawn from character start on into a recording of width x height device pixels
// at dpi (the picture that plays onto screen, printer and PDF contexts).
struct Picture {
  std::unique_ptr<fw::Recording> recording;  // null for an empty size
  int nextIndex = -1;                        // as DrawDocument answers
};
[[nodiscard]] Picture Render(const Document& document, int width, int height, int dpi, int start);

}  // namespace RtfText
