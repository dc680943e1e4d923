// The alignment of the paragraphs of a text range.
#include "vexslide/ooxml/ParagraphFormat.h"

#include <string_view>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/TextRuns.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Reads and writes the algn attribute on the a:pPr element of paragraphs. The getter answers from
// the paragraph at the range's start alone, while the setter walks sibling a:p elements up to the
// last one touched. The table is in the order of the alignment numbers, so value 2 takes index 1,
// "ctr".
constexpr const char* kAlignValues[] = {"l", "ctr", "r", "just"};

}  // namespace

int ParagraphFormat::Alignment() const {
  const pugi::xml_node paragraph =
      ooxml::TextRuns(range_.Host().Body()).ParagraphAt(range_.Start());
  const std::string_view algn = paragraph.child("a:pPr").attribute("algn").value();
  if (algn == "ctr") return kAlignCenter;
  if (algn == "r") return kAlignRight;
  // Four spellings fold into one number, so writing back a value read from "dist" stores "just".
  if (algn == "just" || algn == "justLow" || algn == "dist" || algn == "thaiDist") {
    return kAlignJustify;
  }
  return kAlignLeft;
}

void ParagraphFormat::SetAlignment(int alignment) {
  // Checked before MakeBody, so a bad value changes nothing and the table index stays within 0 to
  // 3.
  if (alignment < kAlignLeft || alignment > kAlignJustify) {
    throw VexError(kErrBadArgument, L"A paragraph alignment must lie between 1 and 4.");
  }
  const ooxml::TextRuns runs(range_.Host().MakeBody());
  const int start = range_.Start();
  // With start 5 and length 4, end is 9 and the last paragraph is looked up at 8; an empty range
  // uses its start.
  const int end = start + range_.Length();
  // A range ending with a paragraph break does not touch the paragraph behind it.
  const pugi::xml_node last = runs.ParagraphAt(end > start ? end - 1 : start);
  for (pugi::xml_node paragraph = runs.ParagraphAt(start); paragraph;
       paragraph = paragraph.next_sibling("a:p")) {
    pugi::xml_node props = ooxml::ChildOrPrepend(paragraph, "a:pPr");
    pugi::xml_attribute algn = ooxml::AttrOrAppend(props, "algn");
    algn = kAlignValues[alignment - 1];
    // Tested after the write, so the last paragraph is aligned too.
    if (paragraph == last) break;
  }
}

}  // namespace vex
