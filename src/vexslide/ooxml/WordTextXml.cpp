// WordprocessingML helpers of the document layer's text model.
#include "vexslide/ooxml/WordTextXml.h"

#include <array>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

// The children of w:rPr in schema order (the paragraph mark's revision marks first).
constexpr std::array<std::string_view, 44> kRunPropertyOrder = {"ins",
                                                                "del",
                                                                "moveFrom",
                                                                "moveTo",
                                                                "rStyle",
                                                                "rFonts",
                                                                "b",
                                                                "bCs",
                                                                "i",
                                                                "iCs",
                                                                "caps",
                                                                "smallCaps",
                                                                "strike",
                                                                "dstrike",
                                                                "outline",
                                                                "shadow",
                                                                "emboss",
                                                                "imprint",
                                                                "noProof",
                                                                "snapToGrid",
                                                                "vanish",
                                                                "webHidden",
                                                                "color",
                                                                "spacing",
                                                                "w",
                                                                "kern",
                                                                "position",
                                                                "sz",
                                                                "szCs",
                                                                "highlight",
                                                                "u",
                                                                "effect",
                                                                "bdr",
                                                                "shd",
                                                                "fitText",
                                                                "vertAlign",
                                                                "rtl",
                                                                "cs",
                                                                "em",
                                                                "lang",
                                                                "eastAsianLayout",
                                                                "specVanish",
                                                                "oMath",
                                                                "rPrChange"};

// The position of an element in kRunPropertyOrder, or -1 for one not listed there or from another
// namespace. SetRunProperty compares with ">", so a -1 never marks the place to insert at.
int RunPropertyRank(pugi::xml_node node) {
  for (std::size_t i = 0; i < kRunPropertyOrder.size(); ++i) {
    if (IsW(node, kRunPropertyOrder[i])) return static_cast<int>(i);
  }
  return -1;
}

// The rank of a property by its bare name. An unknown name gets 44, one past the last rank, so
// SetRunProperty finds no listed property after it and puts it behind them.
int RankOf(std::string_view local) {
  for (std::size_t i = 0; i < kRunPropertyOrder.size(); ++i) {
    if (kRunPropertyOrder[i] == local) return static_cast<int>(i);
  }
  return static_cast<int>(kRunPropertyOrder.size());
}

// Subtrees whose text is not the story's own or not current: drawings (their text boxes are
// ranges of their own), legacy pictures and objects, deleted text, the section break.
bool SkipsText(pugi::xml_node node) {
  // pPr has to be here because its tab stops (w:tabs/w:tab) bear the same name as a tab in a run,
  // and VisitText would report each as "\t".
  static constexpr std::string_view kSkipped[] = {"drawing",  "pict",   "object", "del",
                                                  "moveFrom", "sectPr", "pPr",    "rPr"};
  for (std::string_view local : kSkipped) {
    if (IsW(node, local)) return true;
  }
  // The choice and the fallback hold the same content twice, so walking into both would report its
  // text twice.
  return ooxml::IsElement(node, "AlternateContent", kNsMc);
}

// What one walk carries between its nested calls: inside turns true after the start mark, done
// ends every loop once the end mark is met, and pendingBreak holds back a paragraph end until more
// text or another paragraph follows.
struct WalkState {
  const Span* span = nullptr;
  const SpanVisitor* visitor = nullptr;
  bool inside = false;
  bool done = false;
  bool pendingBreak = false;
};

// Reports text, first paying out a paragraph end that is still owed. The last paragraph's end is
// therefore never reported: paragraphs "a" and "b" come out as "a", "\r", "b", with nothing after
// "b".
void Emit(WalkState& state, std::wstring_view text) {
  if (!state.visitor->text) return;
  if (state.pendingBreak) {
    state.visitor->text(L"\r");
    state.pendingBreak = false;
  }
  state.visitor->text(text);
}

void Visit(pugi::xml_node node, WalkState& state);

void VisitChildren(pugi::xml_node node, WalkState& state) {
  for (pugi::xml_node child = node.first_child(); child && !state.done;
       child = child.next_sibling()) {
    if (child.type() == pugi::node_element) Visit(child, state);
  }
}

void VisitParagraph(pugi::xml_node paragraph, WalkState& state) {
  const bool enteredInside = state.inside;
  // The empty text only pays out the break owed by the paragraph before. Without it an empty
  // paragraph would vanish: "a", "" and "b" must give "a\r\rb", and the second "\r" is owed by the
  // empty one.
  if (state.inside && state.pendingBreak) Emit(state, L"");
  VisitChildren(paragraph, state);
  // When the end mark lies in this paragraph, its own mark is outside the span, so it owes no
  // break and is not reported as whole.
  if (state.done || !state.inside) return;
  state.pendingBreak = true;
  // inside may have turned true within the paragraph, in which case its beginning is not covered.
  // Hence the test of the value taken on entry.
  if (enteredInside && state.visitor->wholeParagraph) state.visitor->wholeParagraph(paragraph);
}

void VisitText(pugi::xml_node node, WalkState& state) {
  if (IsW(node, "t")) {
    Emit(state, fw::Utf8ToWide(node.text().get()));
  } else if (IsW(node, "tab")) {
    Emit(state, L"\t");
  } else if (IsW(node, "br")) {
    // Only a page break is told apart; a w:br without a type or with another one reads as a line
    // break.
    Emit(state, std::string_view(node.attribute("w:type").value()) == "page" ? L"\f" : L"\v");
  } else if (IsW(node, "cr")) {
    Emit(state, L"\v");
  }
}

void Visit(pugi::xml_node node, WalkState& state) {
  if (node == state.span->startMark) {
    state.inside = true;
    return;
  }
  // A null end mark equals no visited element, so such a walk runs on to the root's end.
  if (node == state.span->endMark) {
    state.done = true;
    return;
  }
  if (SkipsText(node)) return;
  if (IsW(node, "p")) {
    VisitParagraph(node, state);
    return;
  }
  if (state.inside) {
    // The run is reported before its text. A run that also holds a drawing is not reported here,
    // yet its w:t children still give their text through VisitChildren.
    if (IsW(node, "r") && IsTextRun(node) && state.visitor->run) state.visitor->run(node);
    VisitText(node, state);
  }
  VisitChildren(node, state);
}

// What a walk from the root visits once it meets the start mark, without walking the text
// before it: the mark's later siblings, then each ancestor's (the end of a paragraph left
// behind pending), up to the root. Nothing when the mark is not under the root or lies in
// content whose text is skipped, as the walk from the root would never reach it.
void VisitFromStart(WalkState& state) {
  const pugi::xml_node root = state.span->root;
  // Climbing from the mark checks two things at once: running out of parents means the root is not
  // above it, and a skipped ancestor means the mark lies in a drawing, deleted text or the like.
  for (pugi::xml_node node = state.span->startMark.parent();; node = node.parent()) {
    if (!node || SkipsText(node)) return;
    if (node == root) break;
  }
  state.inside = true;
  // Each turn finishes one level, then goes up to the parent and on with what follows it. Stopping
  // at the root keeps the root's own siblings out.
  for (pugi::xml_node node = state.span->startMark; node != root; node = node.parent()) {
    for (pugi::xml_node next = node.next_sibling(); next && !state.done;
         next = next.next_sibling()) {
      if (next.type() == pugi::node_element) Visit(next, state);
    }
    if (state.done) return;
    // The rest of the paragraph holding the mark has been read, so its end is owed. With the mark
    // before "b" in "ab" and a next paragraph "c", the text is "b\rc". The paragraph is not
    // reported as whole, since its start lies before the mark.
    if (IsW(node.parent(), "p")) state.pendingBreak = true;
  }
}

pugi::xml_node NewRun(pugi::xml_node paragraph, pugi::xml_node anchor, pugi::xml_node rPr) {
  pugi::xml_node run =
      anchor ? paragraph.insert_child_before("w:r", anchor) : paragraph.append_child("w:r");
  // The properties go in while the run is still empty, because w:rPr must be the first child of
  // w:r.
  if (rPr) run.append_copy(rPr);
  return run;
}

void AppendText(pugi::xml_node run, std::wstring_view text) {
  const std::wstring safe = ooxml::XmlSafe(text, false);
  // Text of which XmlSafe leaves nothing adds no empty w:t.
  if (safe.empty()) return;
  pugi::xml_node t = run.append_child("w:t");
  // Without this attribute, spaces at the start and end of the text may be dropped when the
  // document is read.
  t.append_attribute("xml:space") = "preserve";
  t.text().set(fw::WideToUtf8(safe).c_str());
}

// Moves the anchor and everything after it into a new paragraph after this one.
pugi::xml_node SplitParagraph(pugi::xml_node paragraph, pugi::xml_node anchor) {
  // The new paragraph takes over the properties but not the section break, which is moved below.
  // With a null anchor nothing is moved, and the new paragraph stays empty of content.
  pugi::xml_node next = NewParagraphLike(paragraph, paragraph.parent(), paragraph.next_sibling());
  // The section break stays with the paragraph mark, which is now the new paragraph's.
  if (pugi::xml_node pPr = paragraph.child("w:pPr")) {
    if (pugi::xml_node section = pPr.child("w:sectPr")) {
      next.child("w:pPr").append_copy(section);
      pPr.remove_child(section);
    }
  }
  for (pugi::xml_node child = anchor; child;) {
    // The next sibling has to be read before the move; afterwards it would be looked up in the new
    // paragraph.
    const pugi::xml_node following = child.next_sibling();
    next.append_move(child);
    child = following;
  }
  return next;
}

}  // namespace

bool IsW(pugi::xml_node node, std::string_view local) {
  return node.type() == pugi::node_element && ooxml::IsElement(node, local, kNsW);
}

pugi::xml_node EndParagraph(pugi::xml_node container) {
  pugi::xml_node last;
  pugi::xml_node section;
  for (pugi::xml_node child : container.children()) {
    // Only paragraphs, tables and content controls count as content, so a bookmark mark behind the
    // last paragraph does not cause a new one.
    if (IsW(child, "p") || IsW(child, "tbl") || IsW(child, "sdt")) last = child;
    if (IsW(child, "sectPr")) section = child;
  }
  if (IsW(last, "p")) return last;
  // Reached when the content is empty or ends in a table or content control. For a body of w:p,
  // w:tbl, w:sectPr the new paragraph goes between the table and the section, which must stay
  // last.
  return section ? container.insert_child_before("w:p", section) : container.append_child("w:p");
}

pugi::xml_node FirstParagraphIn(pugi::xml_node node) {
  if (IsW(node, "p")) return node;
  pugi::xml_node found;
  ooxml::ForEachElement(node, [&](pugi::xml_node element) {
    if (!found && IsW(element, "p")) found = element;
  });
  return found;
}

// Climbs until some ancestor has a next sibling, so it does not stop at the subtree the caller
// began in; null comes only after the last node of the document. A caller that stays within a part
// must check for its end itself.
pugi::xml_node NextInOrder(pugi::xml_node node, bool descend) {
  if (descend && node.first_child()) return node.first_child();
  for (; node; node = node.parent()) {
    if (node.next_sibling()) return node.next_sibling();
  }
  return {};
}

// Goes by the ending of the local name, so it takes in the start and end elements of all w:
// ranges, not just bookmarks and comments.
bool IsMark(pugi::xml_node node) {
  if (node.type() != pugi::node_element || ooxml::NamespaceOf(node) != kNsW) return false;
  const std::string_view name = LocalName(node.name());
  return name.ends_with("Start") || name.ends_with("End");
}

bool HoldsAnchor(pugi::xml_node run) {
  bool found = false;
  ooxml::ForEachElement(
      run, [&](pugi::xml_node node) { found = found || ooxml::IsElement(node, "anchor", kNsWp); });
  return found;
}

// Looks at direct children only. One drawing or object is enough to rule the run out, even when it
// holds text as well.
bool IsTextRun(pugi::xml_node node) {
  if (!IsW(node, "r")) return false;
  for (pugi::xml_node child : node.children()) {
    if (IsW(child, "drawing") || IsW(child, "pict") || IsW(child, "object") ||
        ooxml::IsElement(child, "AlternateContent", kNsMc)) {
      return false;
    }
  }
  return true;
}

// For a mark in a hyperlink of a paragraph the result is the paragraph and the hyperlink; for one
// directly in the paragraph the second node is the mark itself. The second node can serve as the
// anchor for WriteText.
std::pair<pugi::xml_node, pugi::xml_node> MarkHolder(pugi::xml_node mark) {
  for (pugi::xml_node child = mark; child.parent(); child = child.parent()) {
    const pugi::xml_node parent = child.parent();
    if (IsW(parent, "p")) return {parent, child};
    // Without this stop, a mark between two paragraphs of a text box would climb on to the outer
    // paragraph that holds the drawing and be taken as lying in it.
    if (IsW(parent, "tc") || IsW(parent, "body") || IsW(parent, "txbxContent")) break;
  }
  return {};
}

// Passes over nodes that are not elements too. Marks count as content, so the result may be a
// bookmark start.
pugi::xml_node ContentStart(pugi::xml_node paragraph) {
  pugi::xml_node first = paragraph.first_child();
  while (first && (first.type() != pugi::node_element || IsW(first, "pPr"))) {
    first = first.next_sibling();
  }
  return first;
}

void SetRunProperty(pugi::xml_node rPr, std::string_view local, std::string_view val) {
  pugi::xml_node property;
  for (pugi::xml_node child : rPr.children()) {
    if (IsW(child, local)) property = child;
  }
  if (!property) {
    // Finds the first child that must come after the new property. Adding "b" (rank 6) to rFonts
    // (5) and sz (27) passes over rFonts and inserts before sz. With no such child the property is
    // appended.
    const int rank = RankOf(local);
    pugi::xml_node before;
    // Other namespaces' properties (w14:...) come after all of ours.
    for (pugi::xml_node child : rPr.children()) {
      if (child.type() != pugi::node_element) continue;
      if (ooxml::NamespaceOf(child) != kNsW || RunPropertyRank(child) > rank) {
        before = child;
        break;
      }
    }
    // Elements are created with the literal prefix "w:", while IsW tests by namespace, so the tree
    // must have "w" bound to the main namespace.
    const std::string name = "w:" + std::string(local);
    property =
        before ? rPr.insert_child_before(name.c_str(), before) : rPr.append_child(name.c_str());
  }
  // Dropping the old value first avoids a second w:val and also serves the empty val: a switch
  // such as w:b without a value means on.
  property.remove_attribute("w:val");
  if (!val.empty()) property.append_attribute("w:val") = std::string(val).c_str();
}

pugi::xml_node RunPropertiesOf(pugi::xml_node run) {
  for (pugi::xml_node child : run.children()) {
    if (IsW(child, "rPr")) return child;
  }
  return run.prepend_child("w:rPr");
}

pugi::xml_node MarkPropertiesOf(pugi::xml_node paragraph) {
  pugi::xml_node pPr;
  for (pugi::xml_node child : paragraph.children()) {
    if (IsW(child, "pPr")) pPr = child;
  }
  if (!pPr) pPr = paragraph.prepend_child("w:pPr");
  for (pugi::xml_node child : pPr.children()) {
    if (IsW(child, "rPr")) return child;
  }
  // Inside w:pPr only w:sectPr and w:pPrChange may follow w:rPr, so it goes before the first of
  // them or else at the end.
  for (pugi::xml_node child : pPr.children()) {
    if (IsW(child, "sectPr") || IsW(child, "pPrChange")) {
      return pPr.insert_child_before("w:rPr", child);
    }
  }
  return pPr.append_child("w:rPr");
}

// Plain characters gather in piece until a special one or the end flushes them. "a\tb\r\nc"
// becomes one run with a text, a tab and a text, then a second paragraph with a run for "c". Runs
// are made only when there is something to put in, so empty text changes nothing.
pugi::xml_node WriteText(pugi::xml_node paragraph, pugi::xml_node anchor, std::wstring_view text,
                         pugi::xml_node rPr) {
  pugi::xml_node run;
  std::wstring piece;
  const auto flush = [&] {
    if (piece.empty()) return;
    if (!run) run = NewRun(paragraph, anchor, rPr);
    AppendText(run, piece);
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      flush();
      // CR LF is one paragraph end, so the LF is passed over here.
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      // The anchor moves into the new paragraph, so later runs still go before it and the content
      // behind it ends up after all the written text.
      paragraph = SplitParagraph(paragraph, anchor);
      // The old run belongs to the paragraph left behind; clearing it makes the next piece start a
      // run in the new one.
      run = pugi::xml_node();
    } else if (c == L'\t' || c == L'\v' || c == L'\f') {
      flush();
      if (!run) run = NewRun(paragraph, anchor, rPr);
      if (c == L'\t') {
        run.append_child("w:tab");
      } else {
        pugi::xml_node br = run.append_child("w:br");
        if (c == L'\f') br.append_attribute("w:type") = "page";
      }
    } else {
      piece += c;
    }
  }
  flush();
  return paragraph;
}

pugi::xml_node NewParagraphLike(pugi::xml_node like, pugi::xml_node parent, pugi::xml_node before) {
  pugi::xml_node paragraph =
      before ? parent.insert_child_before("w:p", before) : parent.append_child("w:p");
  for (pugi::xml_node child : like.children()) {
    if (!IsW(child, "pPr")) continue;
    pugi::xml_node pPr = paragraph.append_copy(child);
    // A w:sectPr in a paragraph ends a section, so a copied one would add a section to the
    // document.
    for (pugi::xml_node section = pPr.child("w:sectPr"); section; section = pPr.child("w:sectPr")) {
      pPr.remove_child(section);
    }
    break;
  }
  return paragraph;
}

Span SpanOf(Document& document, const Range::Spot& spot) {
  Span span;
  switch (spot.kind) {
    case Range::Kind::kContent:
    case Range::Kind::kParagraph:
      span.root = spot.node;
      span.startMark = pugi::xml_node();
      break;
    case Range::Kind::kPoint:
      span.root = spot.node;
      span.empty = true;
      break;
    case Range::Kind::kBookmark: {
      Document::Impl& impl = document.Internals();
      if (spot.story >= impl.stories.size()) {
        throw VexError(kErrNoSuchItem, L"The bookmark no longer exists.");
      }
      // Kept marks may point to removed nodes. They are used only while the document's removal
      // count equals the one they were found at; otherwise the bookmark is searched again by id
      // and name.
      const bool cached = spot.startMark && spot.marksAt == impl.removals;
      const BookmarkMarks marks =
          cached ? BookmarkMarks{spot.startMark, spot.endMark}
                 : FindBookmarkMarks(impl.stories[spot.story], spot.bookmarkId, spot.bookmarkName);
      span.root = impl.stories[spot.story].Root();
      // A bookmark in a text box spans text of the box.
      if (pugi::xml_node box = AncestorNs(marks.start.parent(), "txbxContent", kNsW)) {
        // From the story's root the walk would find nothing, because VisitFromStart gives up when
        // a drawing or picture lies between the mark and the root.
        span.root = box;
      }
      span.startMark = marks.start;
      span.endMark = marks.end;
      break;
    }
  }
  if (!span.root) throw VexError(kErrNoSuchItem, L"The range no longer exists.");
  return span;
}

// Any of the visitor's callbacks may be empty. They must not remove or move the node they are
// given, as the walk goes on from it to its children and next sibling.
void WalkSpan(const Span& span, const SpanVisitor& visitor) {
  if (span.empty) return;
  WalkState state;
  state.span = &span;
  state.visitor = &visitor;
  state.inside = !span.startMark;
  if (state.inside) {
    Visit(span.root, state);
  } else {
    VisitFromStart(state);
  }
}

}  // namespace vex::word
