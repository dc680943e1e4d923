// The program's rich-text converter: a rich-text content without a window, loaded from a text or
// a file, answering its plain text and its RTF, with the three character-format setters of the
// selection. The globals keep one for every user of rich text (form items, the print book, batch
// runs); the rich-text edit control of the form entry views keeps its content in one.
//
// Loading replaces the whole content. Plain text keeps every character (no byte per character).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/RtfText.h"

class CRichTextConverter {
 public:
  // Longest face name the face setter keeps (the face field holds 31 characters).
  static constexpr std::size_t kMaxSetFaceName = 31;

  // Replaces the content with the text: rich text when its first five characters are "{\rtf"
  // in any case, else plain text shown as it stands. An empty text is logged as an error.
  void SetText(std::wstring_view text);
  // Replaces the content with the file's content (rich text, or plain text in Windows-1252);
  // the number of bytes read. A missing or unreadable file is logged and answered with 0 and
  // the content stays as it was.
  int ReadRtfTextFromFile(std::wstring_view path);
  // The content as plain text: paragraphs joined by line feeds.
  [[nodiscard]] std::wstring GetPlainText() const;
  // The content as RTF.
  [[nodiscard]] std::string GetRtf() const { return RtfText::Write(document_); }
  [[nodiscard]] const RtfText::Document& Document() const { return document_; }
  void SetDocument(RtfText::Document document);

  // The selection: characters [start, end) of the plain text; start == end is the insertion
  // point, whose format the setters change for the text typed there.
  void SetSelection(int start, int end);
  [[nodiscard]] int SelectionStart() const { return start_; }
  [[nodiscard]] int SelectionEnd() const { return end_; }
  // The format of the character at index (the insertion format at the insertion point).
  [[nodiscard]] RtfText::CharFormat FormatAt(int index) const;
  [[nodiscard]] const RtfText::CharFormat& InsertionFormat() const { return insertion_; }

  // Each setter changes one attribute of the selection and keeps the others.
  void SetSelectionFaceName(std::wstring_view face);
  // The height becomes points x 20 twips; false for a size outside 1 ... 1638 points.
  bool SetSelectionPointSize(int points);
  // rgb: 0xRRGGBB.
  bool SetSelectionColor(std::uint32_t rgb);

 private:
  template <typename Change>
  void ChangeSelection(const Change& change);

  RtfText::Document document_{{RtfText::Paragraph{}}};
  RtfText::CharFormat insertion_;
  int start_ = 0;
  int end_ = 0;
};
