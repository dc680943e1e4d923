// A stretch of a text frame's text: paragraphs joined by "\r", line breaks as "\v", positions
// counted in characters from 0. A range made for the whole text follows the text as it changes;
// any other range keeps its start and length. Lines are the lines the text is laid out in at the
// frame's width (see TextLayout.h): a line holds its characters and the break that ends it.
// Failures throw vex::VexError.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "vexslide/ooxml/TextHost.h"

namespace vex {

class Font;
class ParagraphFormat;

class TextRange {
 public:
  // The whole text of the host.
  explicit TextRange(ooxml::TextHost host);
  // Characters start ... start + length - 1 (clipped to the text when used).
  TextRange(ooxml::TextHost host, int start, int length);

  std::wstring Text() const;
  // Replaces the range's characters. CR LF, CR or LF start a paragraph, "\v" a line break. For
  // the whole text the first paragraph's and the first run's properties are kept for all; within
  // a text the new characters take the properties of the run they are put into.
  void SetText(std::wstring_view text);
  // Position of the first character (from 0) and the number of characters now.
  int Start() const;
  int Length() const;

  vex::Font Font();
  vex::ParagraphFormat ParagraphFormat();

  // Lines start ... start + length - 1 of those this range touches, counted from 1; start -1 is
  // the first, length -1 runs to the last. A start past the last line gives an empty range at
  // the range's end.
  TextRange Lines(int start = -1, int length = -1) const;
  // The number of laid-out lines the range touches; an empty text is one empty line.
  int Count() const;
  // The height of the lines the range touches, in points, as laid out in the frame.
  float BoundHeight() const;

  // Removes the range's characters. A range that runs to the end of the text takes the break
  // before it along, so no empty paragraph or line is left behind.
  void Delete();
  // The first occurrence of findWhat starting at or after character `after` of the range (0: its
  // start); kErrNoSuchItem when there is none, kErrBadArgument for an empty findWhat or a
  // negative after. Whole words: no letter or digit right before or behind the match.
  [[nodiscard]] TextRange Find(std::wstring_view findWhat, int after = 0, bool matchCase = false,
                               bool wholeWords = false) const;
  // Replaces the first occurrence as Find finds it; the range of the replacement.
  TextRange Replace(std::wstring_view findWhat, std::wstring_view replaceWhat, int after = 0,
                    bool matchCase = false, bool wholeWords = false);
  // Replaces this range's characters by those of source with their run properties; source may
  // be in another frame or on another slide (run links are then left behind, their targets
  // being the other part's). A paragraph that starts with pasted text takes the source
  // paragraph's properties, one that a pasted paragraph break ends the source's end properties.
  // This is the copy and paste of the text model; no clipboard is involved.
  void PasteFrom(const TextRange& source);

  // Deck layer internals.
  const ooxml::TextHost& Host() const { return host_; }
  bool Whole() const { return whole_; }

 private:
  // The range's first position and the one past its end, clipped to a text of size characters.
  [[nodiscard]] std::pair<int, int> Bounds(int size) const;
  // Replaces the range's characters; the number put in.
  int Put(std::wstring_view text);

  ooxml::TextHost host_;
  int start_ = 0;
  int length_ = 0;
  bool whole_ = true;
};

}  // namespace vex

// The range's font and paragraph format come with it.
#include "vexslide/ooxml/Font.h"             // IWYU pragma: export
#include "vexslide/ooxml/ParagraphFormat.h"  // IWYU pragma: export
