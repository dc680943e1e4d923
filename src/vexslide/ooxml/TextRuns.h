// Character positions over the paragraphs, runs, fields and line breaks of a text body, and the
// edits the text model makes there: splitting runs, removing and inserting characters, copying
// runs out of one body into another. Paragraphs count one character ("\r") between them, a line
// break one ("\v"), a run or field the characters of its a:t.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vex::ooxml {

class TextRuns {
 public:
  // A run of properties and the paragraph it is in.
  struct Props {
    pugi::xml_node paragraph;
    pugi::xml_node props;  // a:rPr or a:endParaRPr; empty when nothing is set
  };

  // body: a p:txBody or a:txBody (may be empty for reading).
  explicit TextRuns(pugi::xml_node body) : body_(body) {}

  [[nodiscard]] std::wstring Text() const;
  [[nodiscard]] int Size() const;
  // The paragraph position pos is in; the paragraph break ending a paragraph is its own.
  [[nodiscard]] pugi::xml_node ParagraphAt(int pos) const;
  // The properties characters put in place of start ... end - 1 take: those of the character
  // at start when the range holds one, else of the one before it in its paragraph, else of the
  // one after it, else the paragraph's end properties.
  [[nodiscard]] Props PropsFor(int start, int end) const;

  // Splits runs so that start and end fall between them; the runs, fields and breaks between.
  std::vector<pugi::xml_node> Isolate(int start, int end);
  // Removes characters start ... end - 1; paragraphs whose break goes are merged, and an
  // emptied paragraph keeps end properties.
  void Erase(int start, int end);
  // Inserts text at pos in runs with copies of runProps (may be empty); CR LF, CR and LF start
  // a paragraph (its a:pPr copied), "\v" makes a line break. The characters inserted.
  int Insert(int pos, std::wstring_view text, pugi::xml_node runProps);
  // Appends to holder an a:p for each paragraph start ... end - 1 touches: a copy of its a:pPr,
  // of its runs, fields and breaks in the range and, when its break is in the range, of its
  // a:endParaRPr.
  void CopyOut(int start, int end, pugi::xml_node holder) const;
  // Inserts at pos what CopyOut wrote to holder; the characters inserted. A paragraph that
  // starts with inserted text takes the copied paragraph properties, one that an inserted
  // break ends the copied end properties.
  int InsertCopies(int pos, pugi::xml_node holder);

 private:
  // A place between characters: before node (a run, field or break) of paragraph, or inner
  // characters into it; an empty node is the paragraph's end.
  struct Place {
    pugi::xml_node paragraph;
    pugi::xml_node node;
    int inner = 0;
  };
  [[nodiscard]] Place Find(int pos) const;
  // Appends to copy the parts of paragraph (its first character at position at) that lie in
  // start ... end - 1, cut to the range.
  static void CopyParts(pugi::xml_node paragraph, int at, int start, int end, pugi::xml_node copy);
  Place SplitAt(int pos);
  // Starts a new paragraph at place; the place at the new paragraph's start.
  Place BreakParagraph(Place place, pugi::xml_node runProps);
  void RemoveBetween(Place from, Place to);

  pugi::xml_node body_;
};

}  // namespace vex::ooxml
