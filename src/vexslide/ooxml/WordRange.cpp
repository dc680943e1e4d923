// A range's text, its character formatting, collapsing it and inserting at it.
#include "vexslide/ooxml/WordRange.h"

#include <utility>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

// Every run of the range, and the mark of every paragraph it covers whole.
void ForEachRunProperties(Document& document, const Range::Spot& spot,
                          const std::function<void(pugi::xml_node)>& apply) {
  SpanVisitor visitor;
  visitor.run = [&](pugi::xml_node run) { apply(RunPropertiesOf(run)); };
  visitor.wholeParagraph = [&](pugi::xml_node paragraph) { apply(MarkPropertiesOf(paragraph)); };
  WalkSpan(SpanOf(document, spot), visitor);
}

void ApplyBold(Document& document, const Range::Spot& spot, bool bold) {
  ForEachRunProperties(document, spot, [&](pugi::xml_node rPr) {
    SetRunProperty(rPr, "b", bold ? "" : "0");
    SetRunProperty(rPr, "bCs", bold ? "" : "0");
  });
}

pugi::xml_node StartParagraph(pugi::xml_node container) {
  pugi::xml_node first;
  for (pugi::xml_node child : container.children()) {
    if (IsW(child, "p") || IsW(child, "tbl") || IsW(child, "sdt")) {
      first = child;
      break;
    }
  }
  if (pugi::xml_node paragraph = FirstParagraphIn(first)) return paragraph;
  return EndParagraph(container);
}

Range::Spot PointAt(pugi::xml_node paragraph, pugi::xml_node before) {
  Range::Spot spot;
  spot.kind = Range::Kind::kPoint;
  spot.node = paragraph;
  spot.before = before;
  return spot;
}

// A point for a mark among a table's rows or a row's cells: a start at the first paragraph of
// the next cell (else at the end of the paragraph before the table), an end at the start of
// the paragraph after the table; a paragraph is made beside the table when there is none.
Range::Spot BesideTableMark(pugi::xml_node mark, bool next) {
  const pugi::xml_node table = AncestorNs(mark.parent(), "tbl", kNsW);
  if (next) {
    for (pugi::xml_node n = mark.next_sibling(); n; n = n.next_sibling()) {
      if (!IsW(n, "tc") && !IsW(n, "tr")) continue;
      if (pugi::xml_node paragraph = FirstParagraphIn(n)) {
        return PointAt(paragraph, ContentStart(paragraph));
      }
    }
  }
  pugi::xml_node n = next ? table.previous_sibling() : table.next_sibling();
  while (n && IsMark(n)) n = next ? n.previous_sibling() : n.next_sibling();
  if (IsW(n, "p")) return PointAt(n, next ? pugi::xml_node() : ContentStart(n));
  pugi::xml_node paragraph = next ? table.parent().insert_child_before("w:p", table)
                                  : table.parent().insert_child_after("w:p", table);
  return PointAt(paragraph, pugi::xml_node());
}

// A paragraph next to a mark between paragraphs: the next one (at its start) or the one
// before (at its end); made when the mark has none.
Range::Spot BesideMark(pugi::xml_node mark, bool next) {
  if (IsW(mark.parent(), "tr") || IsW(mark.parent(), "tbl")) return BesideTableMark(mark, next);
  for (pugi::xml_node n = next ? mark.next_sibling() : mark.previous_sibling(); n;
       n = next ? n.next_sibling() : n.previous_sibling()) {
    if (IsW(n, "p")) return PointAt(n, next ? ContentStart(n) : pugi::xml_node());
    if (!IsMark(n)) break;
  }
  pugi::xml_node paragraph = next ? mark.parent().insert_child_after("w:p", mark)
                                  : mark.parent().insert_child_before("w:p", mark);
  return PointAt(paragraph, pugi::xml_node());
}

// The start of a bookmark: just before its start mark.
Range::Spot StartPoint(pugi::xml_node mark) {
  const auto [paragraph, child] = MarkHolder(mark);
  if (paragraph) return PointAt(paragraph, child);
  return BesideMark(mark, true);
}

// The end of a bookmark: just before its end mark (inside) or just after it.
Range::Spot EndPoint(pugi::xml_node mark, bool inside) {
  const auto [paragraph, child] = MarkHolder(mark);
  if (paragraph) return PointAt(paragraph, inside ? child : child.next_sibling());
  return BesideMark(mark, false);
}

Range::Spot Collapsed(Document& document, const Range::Spot& spot, bool toStart) {
  switch (spot.kind) {
    case Range::Kind::kContent: {
      if (!toStart) return PointAt(EndParagraph(spot.node), pugi::xml_node());
      const pugi::xml_node first = StartParagraph(spot.node);
      return PointAt(first, ContentStart(first));
    }
    case Range::Kind::kParagraph:
      return PointAt(spot.node, toStart ? ContentStart(spot.node) : pugi::xml_node());
    case Range::Kind::kBookmark: {
      const Span span = SpanOf(document, spot);
      return toStart ? StartPoint(span.startMark) : EndPoint(span.endMark, false);
    }
    case Range::Kind::kPoint:
      break;
  }
  return spot;
}

// The paragraph a range ends in.
pugi::xml_node LastParagraphOf(Document& document, const Range::Spot& spot) {
  switch (spot.kind) {
    case Range::Kind::kContent:
      return EndParagraph(spot.node);
    case Range::Kind::kBookmark:
      return Collapsed(document, spot, false).node;
    case Range::Kind::kParagraph:
    case Range::Kind::kPoint:
      break;
  }
  return spot.node;
}

}  // namespace

Range::Range(Document& document, Spot spot)
    : document_(&document),
      spot_(std::move(spot)),
      seen_(document.Internals().removals),
      seenBlocks_(document.Internals().blockRemovals) {}

void Range::Check() const {
  const Document::Impl& impl = document_->Internals();
  if (seen_ == impl.removals) return;
  // Paragraphs and cells go only with block removals; the point's child with any.
  const bool nodeGone = spot_.node && seenBlocks_ != impl.blockRemovals && !impl.Holds(spot_.node);
  if (nodeGone || (spot_.before && !impl.Holds(spot_.before))) {
    throw VexError(kErrNoSuchItem, L"The range no longer exists in the document.");
  }
  seen_ = impl.removals;
  seenBlocks_ = impl.blockRemovals;
}

const Range::Spot& Range::Where() const {
  Check();
  return spot_;
}

std::wstring Range::Text() const {
  Check();
  std::wstring text;
  SpanVisitor visitor;
  visitor.text = [&](std::wstring_view piece) { text += piece; };
  WalkSpan(SpanOf(*document_, spot_), visitor);
  return text;
}

word::Font Range::Font() const { return word::Font(*this); }

void Range::SetBold(bool bold) {
  Check();
  ApplyBold(*document_, spot_, bold);
}

void Range::Collapse(int direction) {
  if (direction != 0 && direction != 1) {
    throw VexError(kErrBadArgument, L"The collapse direction " + std::to_wstring(direction) +
                                        L" is not 0 (end) or 1 (start).");
  }
  Check();
  spot_ = Collapsed(*document_, spot_, direction == 1);
}

void Range::InsertBreak(int type) {
  if (type != 7) {
    throw VexError(kErrBadArgument,
                   L"The break type " + std::to_wstring(type) + L" is not 7 (page break).");
  }
  if (spot_.kind != Kind::kPoint) {
    throw VexError(kErrBadArgument, L"A break is inserted at a collapsed range only.");
  }
  Check();
  spot_.node = WriteText(spot_.node, spot_.before, L"\f", pugi::xml_node());
}

void Range::InsertAfter(std::wstring_view text) {
  Check();
  if (spot_.kind == Kind::kBookmark) {
    // Inside the bookmark, before its end mark, so the bookmark grows over the text.
    const Span span = SpanOf(*document_, spot_);
    Range end(*document_, EndPoint(span.endMark, true));
    end.SetText(text);
    return;
  }
  Range end(*document_, Collapsed(*document_, spot_, false));
  end.SetText(text);
  if (spot_.kind == Kind::kPoint) spot_ = end.spot_;
}

void Range::InsertParagraphAfter() {
  Check();
  const pugi::xml_node last = LastParagraphOf(*document_, spot_);
  Spot spot;
  spot.kind = Kind::kParagraph;
  spot.node = NewParagraphLike(last, last.parent(), last.next_sibling());
  spot_ = spot;
}

void Font::SetColor(std::int32_t color) {
  if (color < 0 || color > 0xFFFFFF) {
    throw VexError(kErrBadArgument,
                   L"The colour " + std::to_wstring(color) + L" is not between 0 and 16777215.");
  }
  const std::string hex = ooxml::RgbToHex(color);
  ForEachRunProperties(range_.GetDocument(), range_.Where(),
                       [&](pugi::xml_node rPr) { SetRunProperty(rPr, "color", hex); });
}

void Font::SetBold(bool bold) { ApplyBold(range_.GetDocument(), range_.Where(), bold); }

}  // namespace vex::word
