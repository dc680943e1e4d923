// The program's rich-text edit control: a rich-text edit whose content loads from a text or a
// file and reads back as plain text or RTF, with the three character-format setters of the
// selection. The content is our rich-text document (RtfText) shown in Qt's text document; it
// keeps paragraphs (alignment, indents) and runs (face, size, colour, bold, italic, underline).
//
// Loading replaces the whole content; the setters change one attribute of the selection (or of
// the insertion point) and keep the others.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/RtfText.h"
#include "fw/ui/RichEditControl.h"

class CFormRichEditCtrl : public fw::ui::RichEditControl {
 public:
  CFormRichEditCtrl(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId);

  // As CRichTextConverter's: rich text by its header (any case), else plain text; an empty text
  // is logged.
  void SetText(std::wstring_view text);
  // The number of bytes read; 0 for a missing file, which is logged and keeps the content.
  int ReadRtfTextFromFile(std::wstring_view path);
  [[nodiscard]] std::wstring GetPlainText() const;
  [[nodiscard]] std::string GetRtf() const { return RtfText::Write(GetDocument()); }

  [[nodiscard]] RtfText::Document GetDocument() const;
  void SetDocument(const RtfText::Document& document);
  // The format of the character at the position (the caret's typing format at the caret).
  [[nodiscard]] RtfText::CharFormat FormatAt(int position) const;

  void SetSelectionFaceName(std::wstring_view face);  // cut at 31 characters
  bool SetSelectionPointSize(int points);             // points x 20 twips; 1 ... 1638
  bool SetSelectionColor(std::uint32_t rgb);          // 0xRRGGBB
};
