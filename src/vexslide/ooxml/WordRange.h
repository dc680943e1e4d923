// A stretch of a document's text, as the word processor's range object: the text of a
// bookmark, a table cell, a text box or a header, a paragraph (a shape's anchor), the whole
// main text, or a point between two characters. A range is a light handle: it is resolved in
// the document each time it is used, so it stays valid while other parts of the document
// change; a range whose bookmark, cell or paragraph has gone fails with kErrNoSuchItem.
//
// Text model: paragraphs are joined by CR ("\r"); a tab is "\t", a line break "\v", a page
// break "\f". Writing text replaces what the range holds: CR LF, a lone CR and a lone LF each
// end a paragraph, "\t" becomes a tab and "\f" a page break; the new runs take the character
// properties of the first run the range held (of the run before it when it held none), and a
// bookmark stays around its new text.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex::word {

class Document;
class Font;
class Tables;

class Range {
 public:
  // Where a range lies. kContent: the block content (paragraphs and tables) of `node`, which is
  // a w:body (less its closing w:sectPr), w:hdr, w:ftr, w:tc or w:txbxContent. kParagraph: the
  // w:p `node`. kBookmark: the text between the w:bookmarkStart and w:bookmarkEnd of
  // `bookmarkId` in story `story` (WordParts.h). kPoint: in the w:p `node`, before its child
  // `before` (at the paragraph's end when `before` is null).
  enum class Kind { kContent, kParagraph, kBookmark, kPoint };
  struct Spot {
    Kind kind = Kind::kContent;
    pugi::xml_node node;
    pugi::xml_node before;
    std::size_t story = 0;
    std::int32_t bookmarkId = -1;
    std::string bookmarkName = {};  // UTF-8, as on the start mark; empty: the first start of its id
    // The bookmark's marks as last found, good while the document's removal count is
    // `marksAt` (WordParts.h), so a bookmark is not searched for again on every use.
    pugi::xml_node startMark = {};
    pugi::xml_node endMark = {};
    std::uint64_t marksAt = 0;
  };

  Range(Document& document, Spot spot);

  Document& GetDocument() const { return *document_; }
  // kErrNoSuchItem when the range's paragraph or cell was removed from the document.
  const Spot& Where() const;

  // The range's text by the text model above.
  std::wstring Text() const;
  void SetText(std::wstring_view text);
  word::Font Font() const;
  void SetBold(bool bold);
  // 0 collapses to the end, 1 to the start; the range becomes a point. kErrBadArgument for
  // other directions.
  void Collapse(int direction);
  // 7 inserts a page break at a point (the point moves after it); kErrBadArgument for other
  // types and for a range that is not a point.
  void InsertBreak(int type);
  // Inserts the whole body of another .docx at a point (see WordInsert.cpp): kErrBadArgument
  // for a range that is not a point; kErrFileNotFound, kErrDamagedFile as Document::Open.
  void InsertFile(std::wstring_view fileName);
  // The tables of the range: those inside it, or the table that holds it.
  word::Tables Tables() const;
  // Authoring: appends text at the range's end (as SetText would write it) and extends the
  // range over it; appends a new empty paragraph after the range's last paragraph and moves
  // the range onto it.
  void InsertAfter(std::wstring_view text);
  void InsertParagraphAfter();

 private:
  // kErrNoSuchItem when elements were removed since the last check and the range's nodes are
  // no longer in the document.
  void Check() const;

  Document* document_;
  Spot spot_;
  mutable std::uint64_t seen_ = 0;
  mutable std::uint64_t seenBlocks_ = 0;
};

// The character formatting of a range (Range.Font).
class Font {
 public:
  explicit Font(Range range) : range_(range) {}
  // A colour number with red in the low byte (255 red, 32768 green, 8388608 dark blue), set
  // on every run of the range; kErrBadArgument outside 0 ... 0xFFFFFF.
  void SetColor(std::int32_t color);
  void SetBold(bool bold);

 private:
  Range range_;
};

}  // namespace vex::word
