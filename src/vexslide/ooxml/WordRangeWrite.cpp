// Writing a range's text: the runs between its start and end removed, partial paragraphs
// joined, the new text written with the character properties of the first run it held.
#include <utility>
#include <vector>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

[[noreturn]] void CrossesTable() {
  throw VexError(kErrBadArgument, L"The range crosses a table boundary; its text cannot be set.");
}

// The paragraphs a range's text runs through and the children of the first and the last
// that bound it: the cut starts at `from` in `first` (null: at its end) and stops before
// `until` in `last` (null: at its end).
struct Cut {
  pugi::xml_node first;
  pugi::xml_node from;
  pugi::xml_node last;
  pugi::xml_node until;
};

// The first paragraph after (or the last before) a mark between paragraphs, made when only
// marks lie between it and the next block.
pugi::xml_node ParagraphBeside(pugi::xml_node mark, bool next) {
  for (pugi::xml_node n = next ? mark.next_sibling() : mark.previous_sibling(); n;
       n = next ? n.next_sibling() : n.previous_sibling()) {
    if (IsW(n, "p")) return n;
    if (!IsMark(n)) CrossesTable();
  }
  return next ? mark.parent().insert_child_after("w:p", mark)
              : mark.parent().insert_child_before("w:p", mark);
}

Cut ContentCut(pugi::xml_node container) {
  Cut cut;
  for (pugi::xml_node child : container.children()) {
    if (IsW(child, "p")) {
      if (!cut.first) cut.first = child;
      cut.last = child;
    } else if (child.type() == pugi::node_element && !IsMark(child) && !IsW(child, "sectPr") &&
               !IsW(child, "tcPr")) {
      CrossesTable();
    }
  }
  if (!cut.first) {
    cut.first = EndParagraph(container);
    cut.last = cut.first;
  }
  cut.from = ContentStart(cut.first);
  return cut;
}

// Only marks lie between a and b, siblings in that order.
bool OnlyMarksBetween(pugi::xml_node a, pugi::xml_node b) {
  if (a.parent() != b.parent()) return false;
  for (pugi::xml_node n = a.next_sibling(); n; n = n.next_sibling()) {
    if (n == b) return true;
    if (n.type() == pugi::node_element && !IsMark(n)) return false;
  }
  return false;
}

Cut BookmarkCut(const Span& span) {
  Cut cut;
  const auto [startParagraph, startChild] = MarkHolder(span.startMark);
  const auto [endParagraph, endChild] = MarkHolder(span.endMark);
  if (!startParagraph && !endParagraph && OnlyMarksBetween(span.startMark, span.endMark)) {
    // An empty bookmark between paragraphs: its text goes in a paragraph between its marks.
    cut.first = span.startMark.parent().insert_child_after("w:p", span.startMark);
    cut.last = cut.first;
    return cut;
  }
  if (startParagraph) {
    cut.first = startParagraph;
    cut.from = startChild.next_sibling();
  } else {
    cut.first = ParagraphBeside(span.startMark, true);
    cut.from = ContentStart(cut.first);
  }
  if (endParagraph) {
    cut.last = endParagraph;
    cut.until = endChild;
  } else {
    cut.last = ParagraphBeside(span.endMark, false);
  }
  return cut;
}

Cut CutOf(const Range::Spot& spot, const Span& span) {
  switch (spot.kind) {
    case Range::Kind::kContent:
      return ContentCut(spot.node);
    case Range::Kind::kParagraph:
      return Cut{spot.node, ContentStart(spot.node), spot.node, pugi::xml_node()};
    case Range::Kind::kPoint:
      return Cut{spot.node, spot.before, spot.node, spot.before};
    case Range::Kind::kBookmark:
      break;
  }
  return BookmarkCut(span);
}

// The first and last paragraphs are siblings with only paragraphs and marks between them.
void CheckSameFlow(const Cut& cut) {
  if (cut.first.parent() != cut.last.parent()) CrossesTable();
  for (pugi::xml_node n = cut.first; n != cut.last; n = n.next_sibling()) {
    if (!n) CrossesTable();
    if (n != cut.first && !IsW(n, "p") && !IsMark(n)) CrossesTable();
  }
}

bool Kept(pugi::xml_node node) {
  return node.type() == pugi::node_element &&
         (IsMark(node) || (IsW(node, "r") && HoldsAnchor(node)));
}

// until is from or a later sibling of it (or null, the paragraph's end).
bool Follows(pugi::xml_node from, pugi::xml_node until) {
  if (!until) return true;
  for (pugi::xml_node n = from; n; n = n.next_sibling()) {
    if (n == until) return true;
  }
  return false;
}

// Removes what a removed node's subtree held from the document's account: bookmark marks
// inside wrappers go with it.
void Removing(Document::Impl& impl, pugi::xml_node node) {
  if (HoldsBookmarkMark(node)) ++impl.bookmarkChanges;
}

// Returns whether anything was removed.
bool Clear(Document::Impl& impl, pugi::xml_node paragraph, pugi::xml_node from,
           pugi::xml_node until) {
  if (!Follows(from, until)) return false;
  bool removed = false;
  for (pugi::xml_node child = from; child && child != until;) {
    const pugi::xml_node next = child.next_sibling();
    if (!Kept(child)) {
      Removing(impl, child);
      removed = paragraph.remove_child(child) || removed;
    }
    child = next;
  }
  return removed;
}

// Removes the text runs a bookmark spans, also those inside inline wrappers (hyperlinks,
// content controls, insertions) whose other children the cut does not reach.
bool RemoveSpannedRuns(Document::Impl& impl, const Span& span) {
  std::vector<pugi::xml_node> runs;
  SpanVisitor visitor;
  visitor.run = [&](pugi::xml_node run) { runs.push_back(run); };
  WalkSpan(span, visitor);
  for (pugi::xml_node run : runs) {
    Removing(impl, run);
    run.parent().remove_child(run);
  }
  return !runs.empty();
}

// Moves what `from` keeps (marks, floating shapes; everything when all) to the end of `to`.
void MoveInto(pugi::xml_node to, pugi::xml_node from, bool all) {
  for (pugi::xml_node child = ContentStart(from); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (all || Kept(child)) to.append_move(child);
    child = next;
  }
}

// Removes the cut's content and joins its paragraphs; returns where the new text goes and
// notes in the document what kind of elements went.
pugi::xml_node RemoveCut(Cut cut, Document::Impl& impl) {
  if (cut.first == cut.last) {
    if (Clear(impl, cut.first, cut.from, cut.until)) ++impl.removals;
    return cut.until;
  }
  Clear(impl, cut.first, cut.from, pugi::xml_node());
  for (pugi::xml_node n = cut.first.next_sibling(); n != cut.last;) {
    const pugi::xml_node next = n.next_sibling();
    if (IsW(n, "p")) {
      MoveInto(cut.first, n, false);
      Removing(impl, n);
      pugi::xml_node parent = n.parent();
      parent.remove_child(n);
    } else {
      cut.first.append_move(n);
    }
    n = next;
  }
  Clear(impl, cut.last, ContentStart(cut.last), cut.until);
  MoveInto(cut.first, cut.last, true);
  Removing(impl, cut.last);
  pugi::xml_node parent = cut.last.parent();
  parent.remove_child(cut.last);
  ++impl.removals;
  ++impl.blockRemovals;
  return cut.until;
}

// The last text run in or under node, searching backwards.
pugi::xml_node LastTextRun(pugi::xml_node node) {
  if (IsTextRun(node)) return node;
  if (IsW(node, "r") || IsMark(node)) return {};
  for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
    if (pugi::xml_node run = LastTextRun(child)) return run;
  }
  return {};
}

// The character properties new text takes: the first run's in the range, else the run's
// before it, else the paragraph mark's.
pugi::xml_node TemplateProperties(const Span& span, const Cut& cut) {
  pugi::xml_node first;
  SpanVisitor visitor;
  visitor.run = [&](pugi::xml_node run) {
    if (!first) first = run;
  };
  WalkSpan(span, visitor);
  if (!first) {
    pugi::xml_node n = cut.from ? cut.from.previous_sibling() : cut.first.last_child();
    for (; n && !first; n = n.previous_sibling()) {
      if (!IsW(n, "pPr")) first = LastTextRun(n);
    }
  }
  if (first) return first.child("w:rPr");
  return cut.first.child("w:pPr").child("w:rPr");
}

// A copy of run properties fit for a new run (revision marks dropped).
void CopyForRun(pugi::xml_node rPr, pugi::xml_document& holder) {
  if (!rPr) return;
  pugi::xml_node copy = holder.append_copy(rPr);
  for (pugi::xml_node child = copy.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    for (std::string_view local : {"ins", "del", "moveFrom", "moveTo", "rPrChange"}) {
      if (IsW(child, local)) {
        copy.remove_child(child);
        break;
      }
    }
    child = next;
  }
}

// Where a bookmark's new text goes: before its end mark in the mark's own parent (a w:r is
// valid in the inline wrappers); text that splits paragraphs goes before the wrapper.
std::pair<pugi::xml_node, pugi::xml_node> BookmarkWritePlace(const Span& span, const Cut& cut,
                                                             pugi::xml_node anchor,
                                                             std::wstring_view text) {
  const pugi::xml_node parent = span.endMark.parent();
  if (IsW(parent, "p")) return {parent, span.endMark};
  const bool splits = text.find_first_of(L"\r\n") != std::wstring_view::npos;
  if (!splits && MarkHolder(span.endMark).first) return {parent, span.endMark};
  return {cut.first, anchor};
}

}  // namespace

void Range::SetText(std::wstring_view text) {
  Check();
  // The marks stay through the cut: found once, they are where a bookmark's text goes.
  const Span span = SpanOf(*document_, spot_);
  const Cut cut = CutOf(spot_, span);
  CheckSameFlow(cut);
  pugi::xml_document holder;
  CopyForRun(TemplateProperties(span, cut), holder);
  Document::Impl& impl = document_->Internals();
  if (spot_.kind == Kind::kBookmark) {
    if (RemoveSpannedRuns(impl, span)) ++impl.removals;
    const pugi::xml_node anchor = RemoveCut(cut, impl);
    const auto [paragraph, before] = BookmarkWritePlace(span, cut, anchor, text);
    (void)WriteText(paragraph, before, text, holder.first_child());
    spot_.startMark = span.startMark;
    spot_.endMark = span.endMark;
    spot_.marksAt = impl.removals;
  } else {
    const pugi::xml_node anchor = RemoveCut(cut, impl);
    const pugi::xml_node ended = WriteText(cut.first, anchor, text, holder.first_child());
    if (spot_.kind == Kind::kPoint) spot_.node = ended;
  }
  seen_ = impl.removals;
  seenBlocks_ = impl.blockRemovals;
}

}  // namespace vex::word
