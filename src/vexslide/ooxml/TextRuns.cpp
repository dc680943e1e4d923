// Character positions and edits over the runs of a text body.
#include "vexslide/ooxml/TextRuns.h"

#include <algorithm>
#include <utility>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"

namespace vex::ooxml {

namespace {

// Elements of other kinds count as parts too. LengthOf gives them 0 characters, so they take no
// position but are still moved, copied and removed with the text around them.
bool IsPart(pugi::xml_node node) {
  if (node.type() != pugi::node_element) return false;
  const std::string_view name = node.name();
  return name != "a:pPr" && name != "a:endParaRPr";
}

bool HoldsText(pugi::xml_node node) {
  const std::string_view name = node.name();
  return name == "a:r" || name == "a:fld";
}

// Positions are wchar_t units of this string, because LengthOf takes its size. A run without a:t
// reads as empty.
std::wstring RunText(pugi::xml_node run) { return fw::Utf8ToWide(run.child("a:t").text().get()); }

void SetRunText(pugi::xml_node run, std::wstring_view text) {
  ChildOrAppend(run, "a:t").text() = fw::WideToUtf8(text).c_str();
}

int LengthOf(pugi::xml_node node) {
  if (HoldsText(node)) return static_cast<int>(RunText(node).size());
  return std::string_view(node.name()) == "a:br" ? 1 : 0;
}

pugi::xml_node FirstPart(pugi::xml_node paragraph) {
  for (pugi::xml_node child : paragraph.children()) {
    if (IsPart(child)) return child;
  }
  return {};
}

// Comments and processing instructions between parts are passed over.
pugi::xml_node NextPart(pugi::xml_node node) {
  // The walk stops at the first element that is no part, normally a:endParaRPr, so an empty result
  // means the paragraph's parts are done.
  pugi::xml_node next = node.next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return IsPart(next) ? next : pugi::xml_node();
}

pugi::xml_node PreviousPart(pugi::xml_node paragraph, pugi::xml_node node) {
  // An empty node stands for the paragraph's end, as in Place, so the search then starts at the
  // last child and steps over a:endParaRPr.
  pugi::xml_node previous = node ? node.previous_sibling() : paragraph.last_child();
  while (previous && !IsPart(previous)) previous = previous.previous_sibling();
  return previous;
}

int ParagraphLength(pugi::xml_node paragraph) {
  int length = 0;
  for (pugi::xml_node part = FirstPart(paragraph); part; part = NextPart(part)) {
    length += LengthOf(part);
  }
  return length;
}

// A field edited inside becomes a plain run with the field's run properties.
void MakePlain(pugi::xml_node part) {
  if (std::string_view(part.name()) != "a:fld") return;
  part.set_name("a:r");
  part.remove_attribute("id");
  part.remove_attribute("type");
  part.remove_child("a:pPr");
}

// The place new parts go: before node, else before the end properties, else at the end.
pugi::xml_node InsertPart(pugi::xml_node paragraph, pugi::xml_node before, const char* name) {
  // a:endParaRPr has to stay the last child, so an insertion at the paragraph's end goes in front
  // of it.
  if (!before) before = paragraph.child("a:endParaRPr");
  return before ? paragraph.insert_child_before(name, before) : paragraph.append_child(name);
}

pugi::xml_node InsertPartCopy(pugi::xml_node paragraph, pugi::xml_node before,
                              pugi::xml_node copy) {
  if (!before) before = paragraph.child("a:endParaRPr");
  return before ? paragraph.insert_copy_before(copy, before) : paragraph.append_copy(copy);
}

void AddRunProps(pugi::xml_node part, pugi::xml_node runProps) {
  // Prepended because a:rPr comes before a:t. The rename matters when PropsFor handed out an
  // a:endParaRPr.
  if (runProps) part.prepend_copy(runProps).set_name("a:rPr");
}

// An empty paragraph without end properties takes props as its end properties.
void KeepEndProps(pugi::xml_node paragraph, pugi::xml_node props) {
  // Keeps the formatting of removed text alive in a paragraph left without parts. End properties
  // already there win.
  if (!props || FirstPart(paragraph) || paragraph.child("a:endParaRPr")) return;
  paragraph.append_copy(props).set_name("a:endParaRPr");
}

}  // namespace

std::wstring TextRuns::Text() const {
  std::wstring text;
  bool first = true;
  for (pugi::xml_node paragraph : body_.children("a:p")) {
    if (!first) text += L'\r';
    first = false;
    for (pugi::xml_node part = FirstPart(paragraph); part; part = NextPart(part)) {
      if (HoldsText(part)) {
        text += RunText(part);
      } else if (std::string_view(part.name()) == "a:br") {
        text += L'\v';
      }
    }
  }
  return text;
}

int TextRuns::Size() const {
  // Each paragraph adds its length plus one for a break, but the last has no break, hence the
  // start at -1. "ab" and "c" give -1 + 3 + 2 = 4, the size of "ab\rc". A body without paragraphs
  // would give -1 and is raised to 0.
  int size = -1;
  for (pugi::xml_node paragraph : body_.children("a:p")) size += ParagraphLength(paragraph) + 1;
  return std::max(size, 0);
}

// A position between two parts resolves to the start of the later one. With runs "ab" and "cd", 2
// is before "cd", 3 is one character into it, and 4 is the paragraph's end with an empty node.
// Positions below 0 land at the start, those past the text at the end of the last paragraph.
// Without paragraphs the place is empty.
TextRuns::Place TextRuns::Find(int pos) const {
  int at = 0;
  pugi::xml_node last;
  for (pugi::xml_node paragraph : body_.children("a:p")) {
    last = paragraph;
    int length = 0;
    for (pugi::xml_node part = FirstPart(paragraph); part; part = NextPart(part)) {
      const int partLength = LengthOf(part);
      const int offset = pos - at - length;
      if (offset <= 0) return {paragraph, part, 0};
      if (offset < partLength) return {paragraph, part, offset};
      length += partLength;
    }
    if (pos - at <= length) return {paragraph, {}, 0};
    at += length + 1;
  }
  return {last, {}, 0};
}

TextRuns::Place TextRuns::SplitAt(int pos) {
  Place place = Find(pos);
  if (place.inner == 0) return place;
  // Done before the copy, so both halves of a split field are plain runs. An inner offset needs a
  // part of two or more characters, so a break never gets here.
  MakePlain(place.node);
  const std::wstring text = RunText(place.node);
  const auto inner = static_cast<std::size_t>(place.inner);
  // The original node keeps the front half, so a Place taken earlier at or before this part stays
  // valid. Callers that split at start and then at end rely on this.
  pugi::xml_node second = place.paragraph.insert_copy_after(place.node, place.node);
  SetRunText(place.node, std::wstring_view(text).substr(0, inner));
  SetRunText(second, std::wstring_view(text).substr(inner));
  return {place.paragraph, second, 0};
}

pugi::xml_node TextRuns::ParagraphAt(int pos) const { return Find(pos).paragraph; }

TextRuns::Props TextRuns::PropsFor(int start, int end) const {
  Place place = Find(start);
  pugi::xml_node holder = place.node;
  while (holder && LengthOf(holder) == 0) holder = NextPart(holder);
  // No holder here means that start is at the paragraph's break or behind its last character; the
  // part before then decides.
  if (start < end && holder) return {place.paragraph, holder.child("a:rPr")};
  // Inside a part the character before is the part's own.
  pugi::xml_node before = place.inner > 0 ? place.node : PreviousPart(place.paragraph, place.node);
  while (before && LengthOf(before) == 0) before = PreviousPart(place.paragraph, before);
  // For an insertion between "ab" and "cd" this picks the properties of "ab", so typed text
  // continues the run it follows.
  if (before) return {place.paragraph, before.child("a:rPr")};
  if (holder) return {place.paragraph, holder.child("a:rPr")};
  return {place.paragraph, place.paragraph.child("a:endParaRPr")};
}

// With one run "abcd", Isolate(1, 3) leaves "a", "bc" and "d" and returns "bc". The body changes
// even if the caller only reads the parts.
std::vector<pugi::xml_node> TextRuns::Isolate(int start, int end) {
  std::vector<pugi::xml_node> parts;
  if (start >= end) return parts;
  Place at = SplitAt(start);
  const Place to = SplitAt(end);
  // Both places are normalized by Find, so walking part by part from one meets the other exactly.
  // An empty node means the paragraph is used up and the walk goes on in the next.
  while (at.paragraph && !(at.paragraph == to.paragraph && at.node == to.node)) {
    if (at.node) {
      parts.push_back(at.node);
      at.node = NextPart(at.node);
    } else {
      at.paragraph = at.paragraph.next_sibling("a:p");
      at.node = FirstPart(at.paragraph);
    }
  }
  return parts;
}

// Both places must lie between parts (inner 0), and to must not come before from: the loop over
// the paragraphs between them ends only on reaching to.paragraph.
void TextRuns::RemoveBetween(Place from, Place to) {
  pugi::xml_document kept;
  pugi::xml_node firstProps;
  const auto remove = [&](pugi::xml_node part) {
    // Copied into a document of its own because the run it belongs to is deleted next.
    // KeepEndProps needs it after the removal.
    if (!firstProps && part.child("a:rPr")) firstProps = kept.append_copy(part.child("a:rPr"));
    part.parent().remove_child(part);
  };
  const auto removeUntil = [&](pugi::xml_node part, pugi::xml_node stop) {
    while (part && part != stop) {
      // Read before the removal, since a removed node has no siblings to follow.
      pugi::xml_node next = NextPart(part);
      remove(part);
      part = next;
    }
  };
  if (from.paragraph == to.paragraph) {
    removeUntil(from.node, to.node);
    KeepEndProps(from.paragraph, firstProps);
    return;
  }
  removeUntil(from.node, {});
  while (from.paragraph.next_sibling("a:p") != to.paragraph) {
    pugi::xml_node between = from.paragraph.next_sibling("a:p");
    // Parts are removed one by one before their paragraph so that the first run properties can
    // still come from here.
    removeUntil(FirstPart(between), {});
    body_.remove_child(between);
  }
  removeUntil(FirstPart(to.paragraph), to.node);
  // The paragraphs merge: the first keeps its paragraph properties, the last's end stays.
  for (pugi::xml_node part = to.node; part;) {
    pugi::xml_node next = NextPart(part);
    InsertPartCopy(from.paragraph, {}, part);
    part = next;
  }
  // Without end properties in the last paragraph, the first keeps its own.
  if (pugi::xml_node endProps = to.paragraph.child("a:endParaRPr")) {
    from.paragraph.remove_child("a:endParaRPr");
    from.paragraph.append_copy(endProps);
  }
  body_.remove_child(to.paragraph);
  KeepEndProps(from.paragraph, firstProps);
}

void TextRuns::Erase(int start, int end) {
  if (start >= end) return;
  const Place from = SplitAt(start);
  const Place to = SplitAt(end);
  RemoveBetween(from, to);
}

TextRuns::Place TextRuns::BreakParagraph(Place place, pugi::xml_node runProps) {
  pugi::xml_node paragraph = place.paragraph;
  pugi::xml_node next = body_.insert_child_after("a:p", paragraph);
  // Children are added in the order a:pPr, parts, a:endParaRPr, which NextPart and the insertions
  // at a paragraph's end depend on.
  if (pugi::xml_node props = paragraph.child("a:pPr")) next.append_copy(props);
  pugi::xml_node first;
  for (pugi::xml_node part = place.node; part;) {
    // Read before the move, after which the part's next sibling is in the new paragraph.
    pugi::xml_node following = NextPart(part);
    pugi::xml_node moved = next.append_move(part);
    if (!first) first = moved;
    part = following;
  }
  if (pugi::xml_node endProps = paragraph.child("a:endParaRPr")) next.append_copy(endProps);
  KeepEndProps(paragraph, runProps);
  KeepEndProps(next, runProps);
  // If nothing was moved, first is empty and the place is the new paragraph's end, which is also
  // its start.
  return {next, first};
}

// runProps is read again for each run, break and paragraph made, so it must stay valid throughout;
// properties taken from text that is erased first have to be copied beforehand.
int TextRuns::Insert(int pos, std::wstring_view text, pugi::xml_node runProps) {
  Place at = SplitAt(pos);
  int count = 0;
  std::wstring pending;
  const auto flush = [&] {
    const std::wstring safe = XmlSafe(pending, false);
    pending.clear();
    if (safe.empty()) return;
    // New parts go in front of at.node, so at stays behind what was inserted and successive pieces
    // keep their order.
    pugi::xml_node run = InsertPart(at.paragraph, at.node, "a:r");
    SetRunText(run, safe);
    AddRunProps(run, runProps);
    // Counted after XmlSafe, so the result matches the characters put in rather than text.size().
    // "a\r\nb\vc" gives 5: three letters, one paragraph break, one line break.
    count += static_cast<int>(safe.size());
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      flush();
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      at = BreakParagraph(at, runProps);
      ++count;
    } else if (c == L'\v') {
      flush();
      AddRunProps(InsertPart(at.paragraph, at.node, "a:br"), runProps);
      ++count;
    } else {
      pending += c;
    }
  }
  flush();
  return count;
}

void TextRuns::CopyOut(int start, int end, pugi::xml_node holder) const {
  const pugi::xml_node first = ParagraphAt(start);
  // A range ending in a paragraph break has its end at the start of the next paragraph. For 0 to 3
  // of "ab\rcd" holder gets "ab" and an a:p without text, which makes InsertCopies insert the
  // break.
  const pugi::xml_node last = ParagraphAt(end);
  int at = 0;
  bool inside = false;
  for (pugi::xml_node paragraph : body_.children("a:p")) {
    inside = inside || paragraph == first;
    const int length = ParagraphLength(paragraph);
    if (inside) {
      pugi::xml_node copy = holder.append_child("a:p");
      if (pugi::xml_node props = paragraph.child("a:pPr")) copy.append_copy(props);
      CopyParts(paragraph, at, start, end, copy);
      // Leaves before the end properties are copied, because this paragraph's break is outside the
      // range.
      if (paragraph == last) break;
      if (pugi::xml_node props = paragraph.child("a:endParaRPr")) copy.append_copy(props);
    }
    at += length + 1;
  }
}

void TextRuns::CopyParts(pugi::xml_node paragraph, int at, int start, int end,
                         pugi::xml_node copy) {
  for (pugi::xml_node part = FirstPart(paragraph); part; part = NextPart(part)) {
    const int length = LengthOf(part);
    const int low = std::max(start, at);
    const int high = std::min(end, at + length);
    // Parts wholly in the range are copied as they are, so fields stay fields. Parts of length 0
    // would pass no overlap test and go by their position instead.
    if (length == 0 ? at >= start && at < end : low == at && high == at + length) {
      copy.append_copy(part);
    } else if (low < high) {
      pugi::xml_node piece = copy.append_copy(part);
      MakePlain(piece);
      // For "hello" at position 3 and the range 5 to 7, low is 5 and high is 7, so substr(2, 2)
      // keeps "ll". The source is left unsplit.
      SetRunText(piece, RunText(part).substr(static_cast<std::size_t>(low - at),
                                             static_cast<std::size_t>(high - low)));
    }
    at += length;
  }
}

int TextRuns::InsertCopies(int pos, pugi::xml_node holder) {
  Place at = SplitAt(pos);
  // Text pasted behind existing parts leaves that paragraph's properties alone.
  bool atStart = !PreviousPart(at.paragraph, at.node);
  pugi::xml_node previous;
  int count = 0;
  // Paragraph properties are replaced last: a break copies the target's own to the text behind.
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> starts;
  for (pugi::xml_node copy : holder.children("a:p")) {
    if (previous) {
      // No run properties are passed, as the ended paragraph's end properties are replaced just
      // below.
      at = BreakParagraph(at, {});
      // The paragraph the pasted break ends takes the source paragraph's end properties.
      pugi::xml_node ended = at.paragraph.previous_sibling("a:p");
      ended.remove_child("a:endParaRPr");
      if (pugi::xml_node props = previous.child("a:endParaRPr")) ended.append_copy(props);
      atStart = true;
      // Pasting "ab" plus a break at position 1 of "xy" gives "xab" and "y" and counts 3. The
      // second copy has no characters, so "y" keeps the target's paragraph properties.
      ++count;
    }
    int length = 0;
    for (pugi::xml_node part = FirstPart(copy); part; part = NextPart(part)) {
      InsertPartCopy(at.paragraph, at.node, part);
      length += LengthOf(part);
    }
    // A paragraph that starts with pasted text takes the source paragraph's properties.
    if (atStart && length > 0) starts.emplace_back(at.paragraph, copy);
    count += length;
    previous = copy;
  }
  for (auto [paragraph, copy] : starts) {
    paragraph.remove_child("a:pPr");
    // Prepended because a:pPr must be the first child. A source without a:pPr leaves the paragraph
    // with none.
    if (pugi::xml_node props = copy.child("a:pPr")) paragraph.prepend_copy(props);
  }
  return count;
}

}  // namespace vex::ooxml
