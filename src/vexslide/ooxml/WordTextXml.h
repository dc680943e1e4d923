// WordprocessingML helpers of the document layer's text model: element tests, run properties
// in schema order, new runs from text, and the walk over the text a range spans.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "vexslide/ooxml/WordRange.h"

namespace vex::word {

// An element of the main WordprocessingML namespace with that local name.
[[nodiscard]] bool IsW(pugi::xml_node node, std::string_view local);
// Position marks (w:bookmarkStart, w:commentRangeEnd, ...), which hold no text.
[[nodiscard]] bool IsMark(pugi::xml_node node);
// A run that holds a floating shape (a wp:anchor drawing).
[[nodiscard]] bool HoldsAnchor(pugi::xml_node run);
// A run of text, not of a drawing or an embedded object.
[[nodiscard]] bool IsTextRun(pugi::xml_node node);
// The paragraph that holds a mark and the mark's ancestor among its children; both null for
// a mark between paragraphs (in a body, cell or text box).
[[nodiscard]] std::pair<pugi::xml_node, pugi::xml_node> MarkHolder(pugi::xml_node mark);
// The first child of a paragraph after its w:pPr (null when none).
[[nodiscard]] pugi::xml_node ContentStart(pugi::xml_node paragraph);
// The container's last paragraph; an empty one is added (before a closing w:sectPr) when the
// content ends otherwise.
pugi::xml_node EndParagraph(pugi::xml_node container);
// node itself when it is a paragraph, else the first paragraph under it (null when none).
[[nodiscard]] pugi::xml_node FirstParagraphIn(pugi::xml_node node);
// The next node after node in document order; descend false passes over node's content.
[[nodiscard]] pugi::xml_node NextInOrder(pugi::xml_node node, bool descend = true);

// Sets (val non-empty) or adds without value a run property (local name) in schema order.
void SetRunProperty(pugi::xml_node rPr, std::string_view local, std::string_view val);
// The w:rPr of a run, or of a paragraph mark (inside w:pPr), made when missing.
pugi::xml_node RunPropertiesOf(pugi::xml_node run);
pugi::xml_node MarkPropertiesOf(pugi::xml_node paragraph);

// Writes text into the paragraph before `anchor` (appended when null) as runs carrying a copy
// of rPr (none when null): CR LF, CR and LF split the paragraph, "\t" is a tab, "\v" a line
// break and "\f" a page break. Returns the paragraph the writing ended in (the anchor is
// there).
pugi::xml_node WriteText(pugi::xml_node paragraph, pugi::xml_node anchor, std::wstring_view text,
                         pugi::xml_node rPr);
// An empty paragraph in parent before `before` (appended when null) with a copy of `like`'s
// paragraph properties less a section break.
pugi::xml_node NewParagraphLike(pugi::xml_node like, pugi::xml_node parent, pugi::xml_node before);

// The text a range spans, resolved in its document.
struct Span {
  pugi::xml_node root;       // walked
  pugi::xml_node startMark;  // the walk is inside after it (null: inside from the root)
  pugi::xml_node endMark;    // and outside from it (null: to the root's end)
  bool empty = false;        // a point
};
[[nodiscard]] Span SpanOf(Document& document, const Range::Spot& spot);

// What a walk over a span reports: text by the text model (paragraph ends as "\r"), each run
// of the story's own text, and each paragraph whose content and mark the span covers.
struct SpanVisitor {
  std::function<void(std::wstring_view)> text;
  std::function<void(pugi::xml_node)> run;
  std::function<void(pugi::xml_node)> wholeParagraph;
};
void WalkSpan(const Span& span, const SpanVisitor& visitor);

}  // namespace vex::word
