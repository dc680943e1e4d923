// Deck-layer operations declared for the builder that are not written yet: each fails with
// kErrNotAvailable.
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/TextStyle.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

void TextRange::Delete() { Pending(L"TextRange::Delete"); }
TextRange TextRange::Find(std::wstring_view, int, bool, bool) const { Pending(L"TextRange::Find"); }
TextRange TextRange::Replace(std::wstring_view, std::wstring_view, int, bool, bool) {
  Pending(L"TextRange::Replace");
}
void TextRange::PasteFrom(const TextRange&) { Pending(L"TextRange::PasteFrom"); }
std::wstring Font::Name() const { Pending(L"Font::Name"); }
void Font::SetName(std::wstring_view) { Pending(L"Font::SetName"); }
int ParagraphFormat::Alignment() const { Pending(L"ParagraphFormat::Alignment"); }
void ParagraphFormat::SetAlignment(int) { Pending(L"ParagraphFormat::SetAlignment"); }
bool TextFrame::HasText() const { Pending(L"TextFrame::HasText"); }
int TextFrame::AutoSize() const { Pending(L"TextFrame::AutoSize"); }
void TextFrame::SetAutoSize(int) { Pending(L"TextFrame::SetAutoSize"); }
float TextFrame::MarginLeft() const { Pending(L"TextFrame::MarginLeft"); }
float TextFrame::MarginRight() const { Pending(L"TextFrame::MarginRight"); }
float TextFrame::MarginTop() const { Pending(L"TextFrame::MarginTop"); }
float TextFrame::MarginBottom() const { Pending(L"TextFrame::MarginBottom"); }
void TextFrame::SetMarginLeft(float) { Pending(L"TextFrame::SetMarginLeft"); }
void TextFrame::SetMarginRight(float) { Pending(L"TextFrame::SetMarginRight"); }
void TextFrame::SetMarginTop(float) { Pending(L"TextFrame::SetMarginTop"); }
void TextFrame::SetMarginBottom(float) { Pending(L"TextFrame::SetMarginBottom"); }
int TextFrame::VerticalAnchor() const { Pending(L"TextFrame::VerticalAnchor"); }
void TextFrame::SetVerticalAnchor(int) { Pending(L"TextFrame::SetVerticalAnchor"); }
bool TextFrame::WordWrap() const { Pending(L"TextFrame::WordWrap"); }
void TextFrame::SetWordWrap(bool) { Pending(L"TextFrame::SetWordWrap"); }

}  // namespace vex
